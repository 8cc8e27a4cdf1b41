// Tests for the boat's links: after the startup's wiring the boat grounds on the terrain, reports
// arrivals to the mission queue and drives the spray of the particle system.
#include "game/boat_links.h"

#include <gtest/gtest.h>

#include "game/hud.h"
#include "game/mission_queue.h"
#include "models/particles.h"
#include "physics/boat.h"
#include "world/terrain.h"

namespace {

TEST(BoatLinksTest, StartupWiresTerrainMissionsAndSpray) {
    boatLinks = BoatLinks{};
    linkBoatToWorld();
    EXPECT_EQ(boatLinks.groundHeight, &heightAt);
    EXPECT_EQ(boatLinks.sprayEmissionInterval, &boatParticles.emissionInterval);
    EXPECT_EQ(boatLinks.sprayParticlesPerEmission, &boatParticles.particlesPerEmission);

    // An arrival offers the station to the front command.
    missionQueue.commands.clear();
    messagePanels.clear();
    MissionCommand target;
    target.code = 5;
    target.text[0] = "Arrived";
    missionQueue.commands.push_back(target);
    ASSERT_NE(boatLinks.reportArrival, nullptr);
    boatLinks.reportArrival(4);
    EXPECT_EQ(missionQueue.commands.size(), 1u);
    boatLinks.reportArrival(5);
    EXPECT_TRUE(missionQueue.commands.empty());
    ASSERT_EQ(messagePanels.size(), 1u);
    EXPECT_EQ(messagePanels.front().text[0], "Arrived");

    // A reset empties the spray and gives its particles back to the cap.
    boatParticles.particles.clear();
    const int counter = boatParticles.particleCounter;
    boatParticles.particles.resize(3);
    boatParticles.particleCounter += 3;
    Boat boat;
    resetBoat(boat);
    EXPECT_TRUE(boatParticles.particles.empty());
    EXPECT_EQ(boatParticles.particleCounter, counter);
    boatLinks = BoatLinks{};
}

}  // namespace
