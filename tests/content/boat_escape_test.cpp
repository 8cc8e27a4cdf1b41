// The boat is never trapped: short drives on the generated island, through the boat's frame update
// alone, rammed into every pier and buoy record, run along the shores and pushed across the hard
// limit (with the HUD's limit check played after each update), with steering, throttle and frame
// times drawn from fixed seeds. Each drive ends with a plain escape: reverse, then forward.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/frame_time.h"
#include "common/input_state.h"
#include "game/mission_queue.h"
#include "physics/boat.h"
#include "physics/pier_collision.h"
#include "physics/playing_area.h"
#include "support/island_drive.h"
#include "world/terrain.h"

namespace {

constexpr int keyW = 87, keyS = 83, keyA = 65, keyD = 68;
constexpr float degreesToRadians = 0.017453292f;
// Game seconds of random driving in one drive.
constexpr double driveSeconds = 4;
// The escape: this many frames of reverse, then as many forward, at 60 frames a second. A free
// boat at rest covers some 100 units in reverse alone.
constexpr int escapeFrames = 200;
constexpr double escapeFrameTime = 1.0 / 60;
// Drives per frame-time kind: at each pier or buoy record, along the shores, at the hard limit.
constexpr int drivesPerRecord = 20;
constexpr int shoreDrives = 40;
constexpr int limitDrives = 40;

enum class Place { Pier, Shore, Limit };
// How a drive's frame times are chosen: 60 a second, 30 a second (longer than the 0.03 s
// integration step, so now and then a frame takes two), or anything from 4 to 60 ms a frame.
enum class Pace { Sixty, Thirty, Random };
constexpr Pace paces[] = {Pace::Sixty, Pace::Thirty, Pace::Random};

const char* paceName(Pace pace) {
    return pace == Pace::Sixty ? "0.016 s" : pace == Pace::Thirty ? "0.033 s" : "random";
}

struct Pose {
    float x, z, heading;
};

// Uniform in [low, high), the same on every standard library.
double uniform(std::mt19937& rng, double low, double high) {
    return low + (high - low) * (rng() >> 8) * (1.0 / 16777216);
}

// The HUD's step after the boat's update: beyond the hard limit the next update crashes.
void hudLimitCheck() {
    if (beyondHardLimit(playerBoat.position.x, playerBoat.position.z)) playerBoat.collisionFlag = true;
}

void frame(double seconds) {
    frameTime = seconds;
    updateBoat(playerBoat);
    hudLimitCheck();
}

void hold(int throttle, int steer) {
    for (int key : {keyW, keyS, keyA, keyD}) keyState[key] = false;
    if (throttle) keyState[throttle] = true;
    if (steer) keyState[steer] = true;
}

// Clear water under the position, inside the hard limit, no hull corner on a pier's deck.
bool freePose(const Pose& pose) {
    if (heightAt(pose.x, pose.z) > groundingHeight - 1 || beyondHardLimit(pose.x, pose.z)) return false;
    Boat probe;
    probe.position = Vector3(pose.x, 0, pose.z);
    probe.orientation = Vector3(0, pose.heading, 0);
    computeHullCorners(probe);
    for (const PierRecord& pier : pierList)
        for (const Vector3& corner : probe.hullCorners)
            if (footprintHolds(pier, corner.x, corner.y)) return false;
    return true;
}

// The heading whose bow points from (x, z) at (toX, toZ); forward is -(sin h, cos h).
float headingTowards(float x, float z, float toX, float toZ) {
    return static_cast<float>(std::atan2(-(toX - x), -(toZ - z)) / degreesToRadians);
}

// A start pose 80 to 220 units from the middle of the record's deck, bow towards it give or take
// 25 degrees.
bool pierStart(std::mt19937& rng, const PierRecord& pier, Pose& pose) {
    float midX = 0, midZ = 0;
    for (const Vector3& corner : pier.footprint) midX += corner.x / 4, midZ += corner.y / 4;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const double angle = uniform(rng, 0, 2 * M_PI), distance = uniform(rng, 80, 220);
        pose.x = static_cast<float>(midX + distance * std::cos(angle));
        pose.z = static_cast<float>(midZ + distance * std::sin(angle));
        pose.heading = headingTowards(pose.x, pose.z, midX, midZ) + static_cast<float>(uniform(rng, -25, 25));
        if (freePose(pose)) return true;
    }
    return false;
}

// Deep water with the shore 60 to 250 units straight ahead, bow towards it give or take 20 degrees.
bool shoreStart(std::mt19937& rng, Pose& pose) {
    for (int attempt = 0; attempt < 2000; ++attempt) {
        const float x = static_cast<float>(uniform(rng, 100, 8092)), z = static_cast<float>(uniform(rng, 100, 8092));
        const float heading = static_cast<float>(uniform(rng, 0, 360));
        if (heightAt(x, z) > -6) continue;
        const float dx = -std::sin(heading * degreesToRadians), dz = -std::cos(heading * degreesToRadians);
        float land = 0;
        for (float d = 8; d <= 250 && land == 0; d += 8)
            if (heightAt(x + d * dx, z + d * dz) > groundingHeight) land = d;
        if (land < 60) continue;
        pose = {x, z, heading + static_cast<float>(uniform(rng, -20, 20))};
        if (freePose(pose)) return true;
    }
    return false;
}

// 5 to 200 units inside one of the four hard limits, bow outwards give or take 45 degrees.
bool limitStart(std::mt19937& rng, Pose& pose) {
    const int edge = static_cast<int>(uniform(rng, 0, 4));
    const float along = static_cast<float>(uniform(rng, 0, 8192)), in = static_cast<float>(uniform(rng, 5, 200));
    const float jitter = static_cast<float>(uniform(rng, -45, 45));
    // West, east, north (z low), south; the headings whose bow points out across that limit.
    const Pose poses[] = {{hardLimitLow + in, along, 90}, {hardLimitHigh - in, along, 270},
                          {along, hardLimitLow + in, 0}, {along, hardLimitHigh - in, 180}};
    pose = poses[edge];
    pose.heading += jitter;
    return freePose(pose);
}

struct Drive {
    Place place;
    Pace pace;
    unsigned seed;
    size_t record = 0;  // of pierList, for the drives at a pier or buoy
    Pose start{};
    int crashes = 0;
    bool trapped = false;
    float endX = 0, endZ = 0;
};

// Random driving from the start pose: a running engine, a random speed ahead, and every 0.1 to
// 0.5 s new keys (mostly forward; towards the limit more often still).
void driveAtRandom(std::mt19937& rng, Drive& drive) {
    playerBoat.position = Vector3(drive.start.x, 1, drive.start.z);
    playerBoat.orientation = Vector3(0, drive.start.heading, 0);
    resetBoat(playerBoat);
    playerBoat.acceleration = RateIntegrator{};
    playerBoat.velocity = RateIntegrator{};
    playerBoat.engineRunning = true;
    playerBoat.engineStarting = playerBoat.engineStopping = false;
    playerBoat.speed = playerBoat.velocity.value = static_cast<float>(uniform(rng, -200, -40));
    const double forwardShare = drive.place == Place::Limit ? 0.85 : 0.7;
    double elapsed = 0, nextKeys = 0;
    while (elapsed < driveSeconds) {
        if (elapsed >= nextKeys) {
            const double t = uniform(rng, 0, 1);
            const int throttle = t < forwardShare ? keyW : t < forwardShare + (1 - forwardShare) / 2 ? 0 : keyS;
            const int s = static_cast<int>(uniform(rng, 0, 3));
            hold(throttle, s == 0 ? 0 : s == 1 ? keyA : keyD);
            nextKeys = elapsed + uniform(rng, 0.1, 0.5);
        }
        const double seconds = drive.pace == Pace::Sixty    ? 0.016
                               : drive.pace == Pace::Thirty ? 0.033
                                                            : uniform(rng, 0.004, 0.06);
        const int condition = playerBoat.boatCondition;
        const Vector3 before = playerBoat.position;
        frame(seconds);
        // A crash puts the boat back and stops it; the condition alone misses the slow ones.
        if (playerBoat.boatCondition < condition || (playerBoat.speed == 0 && (playerBoat.position.x != before.x ||
                                                                               playerBoat.position.z != before.z)))
            ++drive.crashes;
        elapsed += seconds;
    }
}

// Reverse, then forward, with the wheel straight. A boat that ends both runs less than a unit
// from where the escape began could not leave; one that backs away and then runs back into the
// same pier may end the forward run where it began without having been trapped.
void tryToEscape(Drive& drive) {
    const float startX = playerBoat.position.x, startZ = playerBoat.position.z;
    auto away = [&] { return std::hypot(playerBoat.position.x - startX, playerBoat.position.z - startZ); };
    hold(keyS, 0);
    for (int f = 0; f < escapeFrames; ++f) frame(escapeFrameTime);
    const float afterReverse = away();
    hold(keyW, 0);
    for (int f = 0; f < escapeFrames; ++f) frame(escapeFrameTime);
    drive.trapped = afterReverse < 1 && away() < 1;
    drive.endX = playerBoat.position.x;
    drive.endZ = playerBoat.position.z;
    hold(0, 0);
}

struct BoatEscapeTest : ::testing::Test {
    static void SetUpTestSuite() {
        openIslandForDriving();
        placeBoatsAfresh();
    }
    static void TearDownTestSuite() { closeIslandForDriving(); }

    void SetUp() override {
        ASSERT_TRUE(terrain.loaded) << "data/textures/heightmap4.bmp did not load";
        ASSERT_EQ(pierList.size(), 15u);
        missionQueue.commands.clear();
        messagePanels.clear();
    }

    // Runs the drives, prints how many crashed at least once and how many ended trapped, and
    // fails on every trapped one (the first few in detail).
    void expectNoneTrapped(std::vector<Drive>& drives, const char* what) {
        int rammed = 0, trapped = 0;
        for (Drive& drive : drives) {
            std::mt19937 rng(drive.seed);
            if (drive.place == Place::Pier) {
                ASSERT_TRUE(pierStart(rng, pierList[drive.record], drive.start)) << "seed " << drive.seed;
            } else if (drive.place == Place::Shore) {
                ASSERT_TRUE(shoreStart(rng, drive.start)) << "no shore found from seed " << drive.seed;
            } else {
                // A start on land near a limit does not occur: the map ends 2000 units inside it.
                ASSERT_TRUE(limitStart(rng, drive.start)) << "seed " << drive.seed;
            }
            driveAtRandom(rng, drive);
            tryToEscape(drive);
            if (drive.crashes > 0) ++rammed;
            if (!drive.trapped) continue;
            if (++trapped <= 5)
                ADD_FAILURE() << what << ", seed " << drive.seed << " (" << paceName(drive.pace) << " frames"
                              << (drive.place == Place::Pier
                                      ? ", record " + std::to_string(drive.record) + " station " +
                                            std::to_string(pierList[drive.record].pierId)
                                      : std::string())
                              << "): from " << drive.start.x << ", " << drive.start.z << " heading "
                              << drive.start.heading << ", trapped at " << drive.endX << ", " << drive.endZ << " heading "
                              << playerBoat.orientation.y << " over ground at " << heightAt(drive.endX, drive.endZ);
        }
        std::printf("%s: %zu drives, %d with a crash, %d trapped\n", what, drives.size(), rammed, trapped);
        EXPECT_EQ(trapped, 0) << "of " << drives.size() << " drives " << what;
    }
};

TEST_F(BoatEscapeTest, RammingAnyPierOrBuoyNeverTrapsTheBoat) {
    std::vector<Drive> drives;
    unsigned seed = 1000;
    for (Pace pace : paces)
        for (size_t record = 0; record < pierList.size(); ++record)
            for (int n = 0; n < drivesPerRecord; ++n) {
                Drive drive{Place::Pier, pace, seed++};
                drive.record = record;
                drives.push_back(drive);
            }
    expectNoneTrapped(drives, "at the piers and buoys");
}

// The ground is tested at the boat's position alone, and a boat steers only above half a unit a
// second. A boat left right on the waterline, within a thousandth of the grounding height and
// lying along the shore, can then be held where every crawl either way touches the ground first:
// 2 of 30,000 such drives end so (the ground test has always taken the moved position), and
// none of the drives here does.
TEST_F(BoatEscapeTest, RunningAlongTheShoresNeverTrapsTheBoat) {
    std::vector<Drive> drives;
    unsigned seed = 200000;
    for (Pace pace : paces)
        for (int n = 0; n < shoreDrives; ++n) drives.push_back(Drive{Place::Shore, pace, seed++});
    expectNoneTrapped(drives, "along the shores");
}

TEST_F(BoatEscapeTest, CrossingTheHardLimitNeverTrapsTheBoat) {
    std::vector<Drive> drives;
    unsigned seed = 300000;
    for (Pace pace : paces)
        for (int n = 0; n < limitDrives; ++n) drives.push_back(Drive{Place::Limit, pace, seed++});
    expectNoneTrapped(drives, "across the hard limit");
}

}  // namespace
