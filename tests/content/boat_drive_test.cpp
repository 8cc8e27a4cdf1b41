// A scripted drive on the generated island, through the boat's frame update with the startup's
// own wiring (the startup links the boat to the terrain and the missions): start beside pier 6,
// run into the shore, then dock slowly at buoy 5.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <thread>

#include "common/frame_time.h"
#include "common/input_state.h"
#include "game/mission_queue.h"
#include "physics/boat.h"
#include "physics/pier_collision.h"
#include "platform/sound.h"
#include "support/island_drive.h"
#include "world/terrain.h"

namespace {

constexpr int keyE = 69, keyW = 87, keyS = 83, keyA = 65, keyD = 68;
constexpr float buoyX = 5100, buoyZ = 3161;
constexpr int buoyId = 5;

struct BoatDriveTest : ::testing::Test {
    static void SetUpTestSuite() { openIslandForDriving(); }
    static void TearDownTestSuite() { closeIslandForDriving(); }

    int frames = 0;
    std::deque<Vector3> recent;  // the boat's position after each of the last frames

    void SetUp() override {
        ASSERT_TRUE(terrain.loaded) << "data/textures/heightmap4.bmp did not load";
        // Startup, then a new game: the boat beside pier 6 facing west, out of the bay.
        placeBoatsAfresh();
        playerBoat.position = Vector3(6420, 1.5f, 3272);
        playerBoat.orientation.y = 90;
        resetBoat(playerBoat);
        missionQueue.commands.clear();
        messagePanels.clear();
        MissionCommand target;
        target.code = buoyId;
        target.text[0] = "Cargo delivered";
        missionQueue.commands.push_back(target);
    }

    void frame() {
        frameTime = 0.016;
        updateBoat(playerBoat);
        ++frames;
        recent.push_back(playerBoat.position);
        if (recent.size() > 3) recent.pop_front();
    }

    void press(std::initializer_list<int> keys) {
        for (int key : {keyE, keyW, keyS, keyA, keyD}) keyState[key] = false;
        for (int key : keys) keyState[key] = true;
    }

    // A or D towards the point, nothing when the bow is within two degrees of it.
    int steeringKeyTowards(float x, float z) const {
        const float dx = x - playerBoat.position.x, dz = z - playerBoat.position.z;
        const double wanted = std::atan2(-dx, -dz) / 0.017453292;  // forward is -(sin h, cos h)
        double diff = std::fmod(wanted - playerBoat.orientation.y, 360.0);
        if (diff > 180) diff -= 360;
        if (diff < -180) diff += 360;
        if (diff > 2) return keyA;
        if (diff < -2) return keyD;
        return 0;
    }

    float distanceTo(float x, float z) const {
        return std::hypot(x - playerBoat.position.x, z - playerBoat.position.z);
    }
};

TEST_F(BoatDriveTest, RunAgroundThenDockAtABuoy) {
    // Engine start: the start sound runs out on the wall clock, then the idle loop takes over.
    press({keyE});
    frame();
    press({});
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (playerBoat.engineStarting && std::chrono::steady_clock::now() < giveUp) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(playerBoat.engineRunning && !playerBoat.engineStarting);
    EXPECT_TRUE(FSOUND_IsPlaying(playerBoat.engineChannel));
    // Idling beside pier 6 reports station 6 every frame; the target waiting is station 5.
    EXPECT_EQ(missionQueue.commands.size(), 1u);
    EXPECT_EQ(playerBoat.boatCondition, 100);

    // Out of the pier westwards, then round to the south-east into the shore.
    const float shoreX = 6500, shoreZ = 2950;
    float lastSpeed = 0;
    bool aground = false;
    for (int f = 0; f < 60 * 60 && !aground; ++f) {
        const bool leaving = playerBoat.position.x > 6100 && f < 60 * 10;
        const int steer = leaving ? 0 : steeringKeyTowards(shoreX, shoreZ);
        press({playerBoat.speed > -80 ? keyW : 0, steer});
        lastSpeed = playerBoat.speed;
        frame();
        if (playerBoat.boatCondition < 100) aground = true;
        EXPECT_TRUE(aground || missionQueue.commands.size() == 1u);
    }
    ASSERT_TRUE(aground) << "never reached the shore; the boat is at " << playerBoat.position.x << ", "
                         << playerBoat.position.z;
    // Put back where it was two frames before, afloat, at rest, a fifth of its speed poorer;
    // one more frame's run from the last free pose is on the ground.
    ASSERT_EQ(recent.size(), 3u);
    const float aheadX = 2 * recent[1].x - recent[0].x, aheadZ = 2 * recent[1].z - recent[0].z;
    EXPECT_GT(heightAt(aheadX, aheadZ), groundingHeight);
    EXPECT_EQ(playerBoat.position.x, recent[0].x);
    EXPECT_EQ(playerBoat.position.z, recent[0].z);
    EXPECT_LE(heightAt(playerBoat.position.x, playerBoat.position.z), groundingHeight);
    EXPECT_EQ(playerBoat.speed, 0);
    EXPECT_NEAR(playerBoat.boatCondition, 100 - 0.2f * std::fabs(lastSpeed), 1.5f);
    EXPECT_TRUE(FSOUND_IsPlaying(crashChannel)) << "the crash sound";
    const int conditionAfterCrash = playerBoat.boatCondition;

    // Back off, then head for buoy 5, braking in time to pass it slowly.
    int backing = 120;
    int lastThrottle = 0;
    for (int f = 0; f < 60 * 120 && !missionQueue.commands.empty(); ++f) {
        const int steer = steeringKeyTowards(buoyX, buoyZ);
        int throttle = 0;
        if (backing > 0) {
            --backing;
            throttle = keyS;
        } else if (distanceTo(buoyX, buoyZ) > 250) {
            throttle = playerBoat.speed > -80 ? keyW : 0;
        } else if (playerBoat.speed < -6) {
            throttle = lastThrottle == keyW ? 0 : keyS;  // one frame off the throttle lets it go
        }
        press({throttle, steer});
        lastThrottle = throttle;
        const int before = playerBoat.boatCondition;
        frame();
        if (playerBoat.boatCondition < before) backing = 120;  // aground again: back off and retry
    }
    EXPECT_TRUE(missionQueue.commands.empty()) << "never docked; the boat is at " << playerBoat.position.x << ", "
                                               << playerBoat.position.z << " at speed " << playerBoat.speed;
    ASSERT_EQ(messagePanels.size(), 1u);
    EXPECT_EQ(messagePanels.front().text[0], "Cargo delivered");
    EXPECT_LT(distanceTo(buoyX, buoyZ), dockingRadius);
    EXPECT_LT(std::fabs(playerBoat.speed), dockingSpeed);
    EXPECT_LE(playerBoat.boatCondition, conditionAfterCrash);
    EXPECT_TRUE(playerBoat.engineRunning);
}

}  // namespace
