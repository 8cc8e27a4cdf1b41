// Tests for the boat: the driving model in numbers, the engine against the sound layer's channels
// (silent output), the horn, and the crash response.
#include "physics/boat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "common/diagnostic_log.h"
#include "common/frame_time.h"
#include "common/input_state.h"
#include "physics/pier_collision.h"
#include "physics/playing_area.h"
#include "platform/sound_fixtures.h"
#include "resources/bmp_file.h"
#include "support/sound_device.h"
#include "support/temp_folder.h"
#include "world/terrain.h"

namespace {

// Initialised before any test body runs, so the device is already disabled when SetUp calls
// FSOUND_Init and expects it to fail.
const bool deviceDisabled = disableSoundDevice();

// Indices into keyState: the letters use their upper-case ASCII codes, the arrows their Windows
// virtual-key codes.
constexpr int keyE = 69, keyW = 87, keyS = 83, keyA = 65, keyD = 68, keyH = 72;
constexpr int keyLeft = 37, keyRight = 39;
// The sample rate of the written tones, and so the frequency at which the idle loop plays; the
// pitch checks count from it.
constexpr int toneRate = 22050;

// At namespace scope so that the capture-free lambdas and the pointers in boatLinks can reach
// them. SetUp restores only groundLevel; the spray values carry over, which is why the reset test
// compares sprayClears with an earlier reading.
float groundLevel = -10;
float sprayInterval = 0;
int sprayCount = 0;
int sprayClears = 0;

// Gives each test a boat at rest in deep water, its own tone files and a silent sound layer.
// Table-driven tests call SetUp again for each case, so whatever a case changes and a later one
// relies on has to be restored there.
struct BoatTest : ::testing::Test {
    TempFolder folder;
    Boat boat;
    FSOUND_SAMPLE* startTone = nullptr;
    FSOUND_SAMPLE* idleTone = nullptr;
    FSOUND_SAMPLE* stopTone = nullptr;
    FSOUND_SAMPLE* hornTone = nullptr;
    FSOUND_SAMPLE* crashTone = nullptr;
    FSOUND_SAMPLE* musicLoop = nullptr;

    void SetUp() override {
        ASSERT_TRUE(deviceDisabled);
        ASSERT_FALSE(FSOUND_Init(44100, 32, 0)) << "no device should open here";
        std::fill(std::begin(keyState), std::end(keyState), false);
        pierList.clear();
        groundLevel = -10;
        boatLinks = BoatLinks{};
        boatLinks.groundHeight = [](float, float) { return groundLevel; };
        boatLinks.sprayEmissionInterval = &sprayInterval;
        boatLinks.sprayParticlesPerEmission = &sprayCount;
        boatLinks.clearSpray = [] { ++sprayClears; };
        boat = Boat();
        // Set before initBoat, which fills both history entries from the current pose; a crash in
        // the first frame then returns the boat to this spot.
        boat.position = Vector3(4000, 0, 4000);
        initBoat(boat);
        startTone = tone("start.wav", 0.2, false);
        idleTone = tone("idle.wav", 0.3, true);
        stopTone = tone("stop.wav", 0.2, false);
        hornTone = tone("horn.wav", 0.2, false);
        crashTone = tone("crash.wav", 0.5, false);
        musicLoop = tone("music.wav", 0.5, true);
        boat.startSample = startTone;
        boat.idleSample = idleTone;
        boat.stopSample = stopTone;
        boat.hornSample = hornTone;
        boat.crashSample = crashTone;
        resetBoat(boat);
        frameTime = 0.016;
    }
    void TearDown() override {
        // boatLinks is global and outlives the fixture, so the links are emptied again after each
        // test.
        boatLinks = BoatLinks{};
        FSOUND_Close();
    }

    FSOUND_SAMPLE* tone(const std::string& name, double seconds, bool loop) {
        EXPECT_TRUE(writeTone(folder.file(name), toneRate, 1, seconds, 440));
        FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, folder.file(name).c_str(), sampleLoadMode, 0, 0);
        if (loop) FSOUND_Sample_SetMode(sample, FSOUND_LOOP_NORMAL);
        return sample;
    }

    // updateBoat takes its time step from the global frameTime. Passing 0 freezes the motion while
    // keys, engine and sounds are still handled, which lets a test look at those alone.
    void frame(double seconds = 0.016) {
        frameTime = seconds;
        updateBoat(boat);
    }

    // A running engine as the start leaves it: the idle loop on its channel at its own rate.
    void idling() {
        FSOUND_PlaySound(boat.engineChannel, idleTone);
        boat.engineRunning = true;
        // A real start reads the idle frequency back from the channel; this shortcut skips the
        // start, so both values are filled in by hand.
        boat.idleFrequency = boat.engineFrequency = toneRate;
    }

    void moving(float speed) {
        // The speed is held in two places, and both are set so that the boat enters the frame in a
        // consistent state.
        boat.speed = speed;
        boat.velocity.value = speed;
    }

    // Frames (with the wall clock running) until the condition holds; false after five seconds.
    template <typename Condition>
    bool framesUntil(Condition done, double seconds = 0.016) {
        // Tones end by the wall clock, not by frameTime, so the loop has to let real time pass
        // even when its frames last 0 s. Five seconds is far beyond the 0.2 s of a start or stop
        // tone, so running out means the condition was not going to come.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < giveUp) {
            frame(seconds);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
};

TEST_F(BoatTest, InitAndResetLeaveTheBoatAtRest) {
    Boat fresh;
    fresh.position = Vector3(12, 3, 45);
    fresh.orientation = Vector3(0, 200, 0);
    initBoat(fresh);
    EXPECT_TRUE(fresh.rockRising);
    EXPECT_EQ(fresh.engineChannel, 1);
    EXPECT_EQ(fresh.maxSpeed, 200);
    EXPECT_EQ(fresh.thrustStep, 20);
    ASSERT_EQ(fresh.positionHistory.size(), 2u);
    ASSERT_EQ(fresh.orientationHistory.size(), 2u);
    EXPECT_EQ(fresh.positionHistory.front().z, 45);
    EXPECT_EQ(fresh.orientationHistory.back().y, 200);

    // Each field checked after the reset is first moved off its resting value, so one that the
    // reset left alone would show.
    idling();
    moving(-120);
    boat.acceleration.value = -3;
    boat.collisionFlag = boat.crashed = true;
    boat.boatCondition = 12;
    const int clears = sprayClears;
    resetBoat(boat);
    EXPECT_EQ(boat.speed, 0);
    EXPECT_EQ(boat.velocity.value, 0);
    EXPECT_EQ(boat.acceleration.value, 0);
    EXPECT_FALSE(boat.collisionFlag || boat.crashed || boat.engineRunning);
    EXPECT_EQ(boat.boatCondition, 100);
    EXPECT_EQ(sprayClears, clears + 1);
    EXPECT_FALSE(FSOUND_IsPlaying(boat.engineChannel));
}

TEST_F(BoatTest, ThrottleFromRestAtSixtyFramesASecond) {
    idling();
    keyState[keyW] = true;
    frame();
    // Speed after n steps is 0.009 n (n + 1), negative when going forward: 0.018 after one step
    // and 0.054 after two. The first step is taken at once, and the second is due at 0.03 s, which
    // the second frame passes at 0.032 s.
    EXPECT_NEAR(boat.speed, -0.018f, 1e-6);
    frame();
    EXPECT_NEAR(boat.speed, -0.054f, 1e-6);
}

TEST_F(BoatTest, TopSpeedsAfterTheSameFrameTimeAtAnyFrameRate) {
    // Speed after n steps from rest is 0.009 n (n + 1): 149 steps pass 200 forward, 67 pass 40
    // in reverse, whatever the frame rate, and each limit holds from the frame after the one
    // that passed it.
    struct Case {
        int key;
        double frame;
        int steps;
        float limit;
    };
    // Forward, 148 steps give 198.47 and 149 give 201.15; in reverse, 66 give 39.80 and 67 give
    // 41.00. The frame lengths fall on both sides of the 0.03 s step and include one that does not
    // divide it.
    const Case cases[] = {{keyW, 0.016, 149, -200}, {keyW, 0.001, 149, -200}, {keyW, 0.03, 149, -200},
                          {keyW, 0.0071, 149, -200}, {keyS, 0.016, 67, 40},    {keyS, 0.03, 67, 40}};
    for (const Case& c : cases) {
        SetUp();
        idling();
        keyState[c.key] = true;
        double elapsed = 0;
        // The ten-second bound ends the loop for a boat that never passes its limit, so the checks
        // below fail instead of the test hanging.
        while (std::fabs(boat.speed) <= std::fabs(c.limit) && elapsed < 10) {
            frame(c.frame);
            elapsed += c.frame;
        }
        SCOPED_TRACE(testing::Message() << (c.key == keyW ? "forward" : "reverse") << " at " << c.frame << " s");
        // Solves 0.009 n (n + 1) = speed for n. At 201.15 the root is that of 89401, which is 299,
        // and (299 - 1) / 2 gives 149.
        const double steps = (std::sqrt(1 + 4 * std::fabs(boat.speed) / 0.009) - 1) / 2;
        EXPECT_NEAR(steps, c.steps, 0.01);
        // The first step is taken at once, so the last one starts after steps - 1 of them; the
        // steps together stand for steps * 0.03 s (4.47 s forward).
        EXPECT_NEAR(elapsed, (c.steps - 1) * 0.03 + c.frame / 2, c.frame / 2 + 0.003);
        EXPECT_GT(std::fabs(boat.speed), std::fabs(c.limit) + 0.5f) << "this frame keeps its unlimited speed";
        // The key stays down, so these frames show that the limit holds against continued thrust
        // and not just once.
        for (int more = 0; more < 5; ++more) {
            frame(c.frame);
            EXPECT_NEAR(boat.speed, c.limit, 0.02);
        }
    }
}

TEST_F(BoatTest, CoastingTakesOffAShareOfTheSpeedPerFrame) {
    // A frame of k steps multiplies the speed by 1 - 0.0009 k^2, engine on or off.
    struct Case {
        int steps;
        float speed;
        bool engine;
    };
    // Three steps leave 1 - 0.0009 x 9 = 0.9919 of the speed, so -100 becomes -99.19. The squared
    // count means one long frame brakes more than the same steps in separate frames.
    const Case cases[] = {{1, -100, true}, {2, -100, true}, {3, -100, false}, {4, -100, true}, {1, 30, false}, {3, 30, true}};
    for (const Case& c : cases) {
        SetUp();
        if (c.engine) idling();
        moving(c.speed);
        // Ending 1 ms short of a step boundary fixes the count: 0.089 s begins steps at 0, 0.03
        // and 0.06, and the fourth is not yet due.
        frame(c.steps * 0.03 - 0.001);
        EXPECT_NEAR(boat.speed, c.speed * (1 - 0.0009f * c.steps * c.steps), 1e-4)
            << c.steps << " steps from " << c.speed;
    }
}

TEST_F(BoatTest, SlowBoatsStopDead) {
    struct Case {
        float speed;
        bool stops;
    };
    // The limit of 0.5 itself still stops the boat; nextafter gives the closest float beyond it,
    // which must keep moving.
    const Case cases[] = {{-0.5f, true}, {std::nextafter(-0.5f, -1.0f), false}, {0.5f, true},
                          {std::nextafter(0.5f, 1.0f), false}, {-0.2f, true}, {0.1f, true}};
    for (const Case& c : cases) {
        SetUp();
        moving(c.speed);
        // A leftover acceleration, so that the check for 0 proves the stop clears it.
        boat.acceleration.value = 0.25f;
        frame();
        if (c.stops) {
            EXPECT_EQ(boat.speed, 0) << c.speed;
            EXPECT_EQ(boat.acceleration.value, 0) << c.speed;
            EXPECT_EQ(boat.thrust, 0) << c.speed;
        } else {
            EXPECT_NE(boat.speed, 0) << c.speed;
        }
    }
}

TEST_F(BoatTest, SteeringByStateSpeedAndKeys) {
    // Degrees per frame of 0.016 s: |speed / 200| * 0.016 * rate, rate 50 (30 while the engine
    // starts or stops); nothing at |speed| 0.5 or below; A with D cancels.
    enum State { Off, Running, Starting, Stopping };
    struct Case {
        State state;
        float speed;
        std::vector<int> keys;
        float turn;
    };
    // Half of top speed turns 0.5 x 0.016 x 50 = 0.4 degrees, or 0.24 at the lower rate of 30.
    // Only the size of the speed counts, so A raises the heading in reverse as well: 0.1 x 0.016 x
    // 50 = 0.08.
    const Case cases[] = {
        {Running, -100, {keyA}, 0.4f},   {Running, -100, {keyD}, -0.4f},     {Running, -100, {keyLeft}, 0.4f},
        {Running, -100, {keyRight}, -0.4f}, {Running, -100, {keyA, keyD}, 0}, {Running, 20, {keyA}, 0.08f},
        {Off, -100, {keyA}, 0.4f},       {Off, 0.5f, {keyA}, 0},             {Off, -0.5f, {keyD}, 0},
        {Off, 0.6f, {keyD}, -0.0024f},   {Starting, -100, {keyA}, 0.24f},    {Stopping, 20, {keyD}, -0.048f},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.state == Running) idling();
        if (c.state == Starting || c.state == Stopping) {
            // On a silent channel the update would take the start or stop sound as finished and
            // leave the state this case is about.
            FSOUND_PlaySound(boat.engineChannel, idleTone);  // still sounding
            (c.state == Starting ? boat.engineStarting : boat.engineStopping) = true;
        }
        // Well away from 0 and 360, so a turn of under half a degree cannot cross the full circle
        // and spoil the difference.
        boat.orientation.y = 200;
        moving(c.speed);
        for (int key : c.keys) keyState[key] = true;
        frame();
        EXPECT_NEAR(boat.orientation.y - 200, c.turn, 1e-4) << "state " << c.state << ", speed " << c.speed;
    }
}

TEST_F(BoatTest, WithTheEngineOffTheThrottleDoesNothing) {
    for (int key : {keyW, keyS}) {
        SetUp();
        keyState[key] = true;
        // Thirty frames make 0.48 s, about sixteen steps, which would bring a boat with a running
        // engine to a speed of about 2.4.
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_EQ(boat.speed, 0);
        EXPECT_EQ(boat.position.x, 4000);
        EXPECT_EQ(boat.position.z, 4000);
        EXPECT_EQ(boat.engineFrequency, 0);
    }
}

TEST_F(BoatTest, MovesAlongItsHeadingOverTheFrameTime) {
    struct Case {
        float heading, speed;
        double seconds;
        float dx, dz;
    };
    // Forward is -(sin h, cos h); the move uses the real frame time, not the integrator's steps.
    const Case cases[] = {{0, -100, 0.016, 0, -1.6f}, {90, -100, 0.016, -1.6f, 0}, {270, -100, 0.01, 1, 0},
                          {180, 30, 0.02, 0, -0.6f}, {0, -100, 0, 0, 0}};
    // With heading 90 and speed -100, a frame of 0.016 s moves x by -100 x sin 90 x 0.016 = -1.6;
    // heading 270 turns the sign over.
    for (const Case& c : cases) {
        SetUp();
        boat.orientation.y = c.heading;
        boat.positionHistory.assign(2, boat.position);
        moving(c.speed);
        frame(c.seconds);
        // The move takes this frame's speed, which coasting has just lowered a little.
        const float share = boat.speed / c.speed;
        // One step of coasting leaves 0.9991 of the speed, so the expected 1.6 shrinks to about
        // 1.5986 before it is compared.
        EXPECT_NEAR(boat.position.x - 4000, c.dx * share, 2e-3) << c.heading;
        EXPECT_NEAR(boat.position.z - 4000, c.dz * share, 2e-3) << c.heading;
    }
}

TEST_F(BoatTest, EngineStartIdleStopAgainstTheChannel) {
    // At frame time 0 nothing moves, but the engine still starts, stops and changes its pitch.
    frameTime = 0;
    keyState[keyE] = true;
    frame(0);
    // Both flags go up together, so engineRunning alone does not tell that the start is over; the
    // wait below watches engineStarting.
    EXPECT_TRUE(boat.engineStarting);
    EXPECT_TRUE(boat.engineRunning);
    EXPECT_TRUE(FSOUND_IsPlaying(1));
    // The engine switches the spray through the particles per emission: 1 while it runs, 0 once it
    // is stopping.
    EXPECT_EQ(sprayCount, 1);
    const auto started = std::chrono::steady_clock::now();

    // E stays held: ignored while starting; the start sound's end brings in the idle loop.
    ASSERT_TRUE(framesUntil([&] { return !boat.engineStarting; }, 0));
    // The start tone lasts 0.2 s; the lower bound leaves room for timing slack but still rules out
    // a start that ends at once.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 0.15);
    EXPECT_TRUE(boat.engineRunning);
    EXPECT_EQ(boat.idleFrequency, toneRate) << "read back from the channel";
    EXPECT_EQ(boat.engineFrequency, toneRate);
    EXPECT_TRUE(FSOUND_IsPlaying(1));

    // Still held in the next frame: the engine stops.
    frame(0);
    EXPECT_TRUE(boat.engineStopping);
    EXPECT_FALSE(boat.engineRunning);
    EXPECT_EQ(sprayCount, 0);
    EXPECT_TRUE(FSOUND_IsPlaying(1)) << "the stop sound";
    // A held E starts an engine that is off, so the key is released before the stop sound runs
    // out.
    keyState[keyE] = false;
    ASSERT_TRUE(framesUntil([&] { return !boat.engineStopping; }, 0));
    EXPECT_FALSE(boat.engineRunning);
    EXPECT_FALSE(FSOUND_IsPlaying(1));
    EXPECT_EQ(boat.position.x, 4000);
    EXPECT_EQ(boat.position.z, 4000);
}

TEST_F(BoatTest, PitchClimbsAFrameAtATimeAndFallsBackToTheIdle) {
    keyState[keyE] = true;
    frame(0);
    keyState[keyE] = false;
    ASSERT_TRUE(framesUntil([&] { return boat.engineRunning && !boat.engineStarting; }, 0));
    const int idle = FSOUND_GetFrequency(1);
    ASSERT_EQ(idle, toneRate);

    keyState[keyW] = true;
    // The pitch moves by 1000 per frame whatever the frame's length, so frames of 0 s change it
    // too.
    for (int f = 1; f <= 3; ++f) {
        frame(0);
        EXPECT_EQ(FSOUND_GetFrequency(1), idle + 1000 * f);
    }
    EXPECT_EQ(sprayInterval, 0.01f);
    // From 25050 it takes 45 frames to reach 70000; the remaining ones show that the pitch stays
    // at that ceiling.
    for (int f = 0; f < 60; ++f) frame(0);
    EXPECT_EQ(FSOUND_GetFrequency(1), 70000);
    EXPECT_EQ(boat.engineFrequency, 70000);
    EXPECT_EQ(boat.speed, 0) << "no time passed";

    keyState[keyW] = false;
    frame(0);
    EXPECT_EQ(FSOUND_GetFrequency(1), 69000);
    EXPECT_EQ(sprayInterval, 0.1f);
    // The fall from 69000 to 22050 takes 47 frames, the last a short one, so the pitch has to
    // settle on the idle value and not drop below it.
    for (int f = 0; f < 60; ++f) frame(0);
    EXPECT_EQ(FSOUND_GetFrequency(1), idle);
    EXPECT_TRUE(FSOUND_IsPlaying(1)) << "the idle loop goes on";
}

TEST_F(BoatTest, ResetDuringAStartOrStopLetsItFinish) {
    keyState[keyE] = true;
    frame();
    keyState[keyE] = false;
    ASSERT_TRUE(boat.engineStarting);
    // The reset silences the channel and clears engineRunning but leaves engineStarting up; the
    // next update finds the silence and completes the start.
    resetBoat(boat);
    EXPECT_FALSE(boat.engineRunning);
    EXPECT_TRUE(boat.engineStarting);
    frame();  // the start's channel is silent now: the idle loop follows as after a full start
    EXPECT_FALSE(boat.engineStarting);
    EXPECT_TRUE(boat.engineRunning);
    EXPECT_TRUE(FSOUND_IsPlaying(1));

    keyState[keyE] = true;
    frame();
    keyState[keyE] = false;
    ASSERT_TRUE(boat.engineStopping);
    // Here the silence completes the stop instead, so the engine ends up off.
    resetBoat(boat);
    frame();
    EXPECT_FALSE(boat.engineStopping || boat.engineRunning);
    EXPECT_FALSE(FSOUND_IsPlaying(1));
}

TEST_F(BoatTest, HornFollowsItsOwnChannel) {
    // The loop keeps a second channel sounding, so a horn check that looked at this channel
    // instead of the horn's own would never see the horn end.
    FSOUND_PlaySound(crashChannel, musicLoop);  // channel 3 busy all along
    keyState[keyH] = true;
    frame();
    EXPECT_TRUE(boat.hornSounding);
    EXPECT_EQ(boat.hornChannel, 0) << "the lowest free channel";
    frame();
    EXPECT_TRUE(boat.hornSounding) << "held, while the horn still sounds";
    // Stopping the channel by hand stands for the tone running out, without a wait for its 0.2 s.
    FSOUND_StopSound(0);  // the horn's end
    frame();
    EXPECT_FALSE(boat.hornSounding) << "its own channel fell silent, though channel 3 plays";
    frame();
    EXPECT_TRUE(boat.hornSounding) << "still held: it sounds again";
    EXPECT_TRUE(FSOUND_IsPlaying(0));
}

TEST_F(BoatTest, HornCutOffByTheEngineStartCanSoundAgain) {
    FSOUND_PlaySound(0, musicLoop);  // the game's tune holds channel 0, so the horn lands on 1
    keyState[keyH] = true;
    frame();
    ASSERT_EQ(boat.hornChannel, boat.engineChannel);
    keyState[keyH] = false;
    keyState[keyE] = true;
    frame();  // the start sound replaces the horn on channel 1
    keyState[keyE] = false;
    keyState[keyH] = true;
    frame();
    // Channel 1 is busy, but with the start tone. Asking only whether the channel sounds would
    // keep the horn flagged, so what it plays has to count as well.
    EXPECT_FALSE(boat.hornSounding) << "the engine's sound is not the horn's";
    frame();
    EXPECT_TRUE(boat.hornSounding);
    // The tune holds channel 0 and the start tone channel 1, which leaves 2 as the lowest free
    // one.
    EXPECT_EQ(boat.hornChannel, 2);
}

TEST_F(BoatTest, CrashCostsAFifthOfTheSpeedInCondition) {
    struct Case {
        float speed;
        int condition;
    };
    // Truncated toward zero: 100 - 29.98 is 70, 100 - 1.02 is 98.
    const Case cases[] = {{-150, 70}, {-149.9f, 70}, {-200, 60}, {30, 94}, {-5.1f, 98}, {-4.9f, 99}, {-0.4f, 100}};
    // The whole difference is truncated, not the fifth: 149.9 / 5 cut to 29 would leave 71. The
    // -0.4 case keeps 100 although 99.92 would truncate to 99, which fits a boat that the 0.5
    // limit has already brought to rest.
    for (const Case& c : cases) {
        SetUp();
        idling();
        moving(c.speed);
        groundLevel = 0;
        frame(0);  // no time passes, so the speed at the crash is exactly the case's
        EXPECT_EQ(boat.boatCondition, c.condition) << c.speed;
        EXPECT_EQ(boat.speed, 0);
    }
}

TEST_F(BoatTest, CrashPutsTheOlderPoseBack) {
    idling();
    moving(-100);
    // Steering makes the heading differ from frame to frame, so the checks can tell which of the
    // two stored poses came back.
    keyState[keyA] = true;
    frame();
    const Vector3 older = boat.position, olderHeading = boat.orientation;
    frame();
    const Vector3 newer = boat.position;
    ASSERT_NE(older.x, newer.x);
    ASSERT_NE(olderHeading.y, boat.orientation.y);

    // Just above the -3 at which the boat grounds, while the -3 set further down just misses it.
    groundLevel = -2.9f;
    frame();
    // The crash goes back two poses, to the front of the history, and not to the newer one at its
    // back, which may already lie close to the obstacle.
    EXPECT_EQ(boat.position.x, older.x);
    EXPECT_EQ(boat.position.z, older.z);
    EXPECT_EQ(boat.orientation.y, olderHeading.y);
    EXPECT_EQ(boat.speed, 0);
    EXPECT_EQ(boat.velocity.value, 0);
    EXPECT_EQ(boat.acceleration.value, 0);
    EXPECT_FALSE(boat.crashed || boat.collisionFlag);
    EXPECT_LT(boat.boatCondition, 100);
    EXPECT_TRUE(FSOUND_IsPlaying(crashChannel)) << "the crash sound";
    EXPECT_EQ(boat.positionHistory.front().x, older.x) << "a crash leaves the history alone";
    EXPECT_EQ(boat.positionHistory.back().x, newer.x);

    groundLevel = -3;  // not above -3: afloat again
    keyState[keyA] = false;
    frame();
    // The boat stayed where the crash had put it, so this frame adds the older pose again at the
    // back while the newer one moves up to the front.
    EXPECT_EQ(boat.positionHistory.front().x, newer.x);
    EXPECT_EQ(boat.positionHistory.back().x, older.x);
}

TEST_F(BoatTest, OnlyTestedPosesAreRemembered) {
    // Heading 90, forward is -x: the bow corners lie 26.27 ahead of the position, and one frame
    // at speed -150 moves 2.4. Each obstacle lies a unit ahead of what would touch it, so the
    // frame's move is what runs into it: a pier deck ahead of the bow, ground ahead of the
    // position, the hard limit ahead of the position (whose crash the HUD raises afterwards).
    enum Obstacle { Pier, Ground, Limit };
    struct Case {
        Obstacle obstacle;
        float x;
        bool crashesAtOnce;
    };
    const Case cases[] = {{Pier, 4000, true}, {Ground, 4000, true}, {Limit, hardLimitLow + 1, false}};
    constexpr float bowReach = 26.2655f;
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "obstacle " << c.obstacle);
        boat.position = Vector3(c.x, 0, 4000);
        boat.orientation.y = 90;
        resetBoat(boat);
        if (c.obstacle == Pier) {
            PierRecord deck;
            const float edge = c.x - bowReach - 1;
            const float corners[4][2] = {{edge - 20, 3990}, {edge, 3990}, {edge, 4010}, {edge - 20, 4010}};
            for (int i = 0; i < 4; ++i) deck.footprint[i] = Vector3(corners[i][0], corners[i][1], 0);
            deck.position = Vector3(0, 0, 0);  // far away: no arrival
            pierList.push_back(deck);
        }
        if (c.obstacle == Ground) boatLinks.groundHeight = [](float x, float) { return x < 3999 ? 0.0f : -10.0f; };
        // Every test a remembered pose must pass, as the update and the HUD apply them.
        auto passes = [&](const Vector3& position, const Vector3& orientation) {
            Boat probe;
            probe.position = position;
            probe.orientation = orientation;
            computeHullCorners(probe);
            for (const PierRecord& pier : pierList)
                for (const Vector3& corner : probe.hullCorners)
                    if (footprintHolds(pier, corner.x, corner.y)) return false;
            return boatLinks.groundHeight(position.x, position.z) <= groundingHeight &&
                   !beyondHardLimit(position.x, position.z);
        };
        const Vector3 start = boat.position;
        idling();
        moving(-150);
        frame();
        for (size_t i = 0; i < boat.positionHistory.size(); ++i)
            EXPECT_TRUE(passes(boat.positionHistory[i], boat.orientationHistory[i])) << "entry " << i;
        if (!c.crashesAtOnce) {
            EXPECT_EQ(boat.boatCondition, 100);
            EXPECT_TRUE(beyondHardLimit(boat.position.x, boat.position.z)) << "the boat itself goes on";
            boat.collisionFlag = true;  // as the HUD leaves it
            frame();
        }
        // The crash's figures: a fifth of the speed (still about 150) off the condition, the
        // boat back where it started.
        EXPECT_EQ(boat.boatCondition, 70);
        EXPECT_EQ(boat.speed, 0);
        EXPECT_EQ(boat.position.x, start.x);
        EXPECT_EQ(boat.position.z, start.z);
    }
}

TEST_F(BoatTest, RaisedCollisionFlagCrashesInDeepWater) {
    idling();
    moving(-50);
    boat.collisionFlag = true;  // as the playing-area limits leave it
    frame();
    EXPECT_FALSE(boat.collisionFlag);
    // One step of coasting brings 50 down to 49.955, a fifth of which is 9.991; 100 - 9.991
    // truncates to 90.
    EXPECT_EQ(boat.boatCondition, 90);
    // Both history entries still hold the starting pose from initBoat, so the boat returns to
    // 4000.
    EXPECT_EQ(boat.position.x, 4000);
    EXPECT_TRUE(FSOUND_IsPlaying(crashChannel));
}

TEST_F(BoatTest, LeavingTheMapNeverGrounds) {
    // All land inside the map; off it the terrain answers the open sea's depth.
    std::vector<std::uint8_t> land(terrainCells * terrainCells * 3, 255);
    ASSERT_TRUE(writeBitmap(folder.file("land.bmp"), terrainCells, terrainCells, land));
    ASSERT_TRUE(writeBitmap(folder.file("colour.bmp"), 4, 4, std::vector<std::uint8_t>(48, 90)));
    ASSERT_TRUE(loadTerrain(folder.file("land.bmp").c_str(), folder.file("colour.bmp").c_str()));
    // Replaces the flat test ground with the loaded terrain. The cases below set their fields by
    // hand because another SetUp would put the flat ground back.
    boatLinks.groundHeight = heightAt;
    struct Case {
        float x, z, heading;
        bool grounds;
    };
    // Each heading points outward: 270 is +x, 90 is -x, 180 is +z and 0 is -z. The first four
    // start on the edge or past it and run out to sea; the last two are still inside after their
    // first 1.6 units, at about 8191.6 and 8.4, and so meet land.
    const Case cases[] = {{8192, 4000, 270, false}, {-0.5f, 4000, 90, false}, {4000, 8192, 180, false},
                          {4000, -0.5f, 0, false},  {8190, 4000, 270, true},  {4000, 10, 0, true}};
    for (const Case& c : cases) {
        boat.position = Vector3(c.x, 0, c.z);
        boat.orientation = Vector3(0, c.heading, 0);
        // Without fresh histories a crash would throw the boat back to the pose of the case
        // before.
        boat.positionHistory.assign(2, boat.position);
        boat.orientationHistory.assign(2, boat.orientation);
        boat.boatCondition = 100;
        idling();
        moving(-100);
        for (int f = 0; f < 10; ++f) frame();
        EXPECT_EQ(boat.boatCondition < 100, c.grounds) << c.x << ", " << c.z;
    }
}

TEST_F(BoatTest, EachFrameLogsThePosition) {
    ASSERT_TRUE(openDiagnosticLog(folder.file("out.out").c_str()));
    boat.position = Vector3(6420, 1.5f, 3272.25f);
    frame();
    // Closing writes out what is still buffered, so the file is complete when it is read back.
    diagnosticLog.close();
    std::ifstream log(folder.file("out.out"));
    std::stringstream text;
    text << log.rdbuf();
    // The boat is at rest, so the position appears exactly as set, and the comparison with the
    // whole file also shows that one frame writes one line.
    EXPECT_EQ(text.str(), "Pozice X : 6420  Pozice z : 3272.25\n");
}

}  // namespace
