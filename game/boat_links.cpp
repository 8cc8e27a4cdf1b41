// Boat links: the startup's wiring of the boat to the layers above it.
#include "game/boat_links.h"

#include "game/mission_queue.h"
#include "models/particles.h"
#include "physics/boat.h"
#include "world/terrain.h"

void linkBoatToWorld() {
    boatLinks.groundHeight = heightAt;
    boatLinks.reportArrival = [](int pierId) { missionQueue.takeFrontCommand(pierId); };
    boatLinks.sprayEmissionInterval = &boatParticles.emissionInterval;
    boatLinks.sprayParticlesPerEmission = &boatParticles.particlesPerEmission;
    boatLinks.clearSpray = [] {
        if (!boatParticles.particles.empty()) clearParticles(boatParticles);
    };
}
