// Tests for the fixed-step integrator, including the carried overshoot between frames.
#include "physics/rate_integrator.h"

#include <gtest/gtest.h>

#include "common/frame_time.h"
#include "support/restore.h"

namespace {

// Every test sets the frame time; it is put back afterwards, whatever the test's outcome.
struct RateIntegratorTest : ::testing::Test {
    Restore<double> savedFrameTime{frameTime};
};

int stepsFor(double seconds) {
    RateIntegrator integrator;
    integrator.setRate(1.0f / integrationStep);  // one unit per step
    frameTime = seconds;
    integrator.advance();
    return static_cast<int>(integrator.value + 0.5f);
}

TEST_F(RateIntegratorTest, SingleFrameStepCounts) {
    struct Case {
        double seconds;
        int steps;
    };
    const Case cases[] = {{0.0, 0}, {-0.5, 0}, {0.016, 1}, {0.03, 1}, {0.04, 2}, {0.05, 2}, {0.061, 3}};
    for (const Case& c : cases) EXPECT_EQ(stepsFor(c.seconds), c.steps) << "frame of " << c.seconds << " s";
}

TEST_F(RateIntegratorTest, AnAbsurdlyLongFrameEnds) {
    RateIntegrator integrator;
    integrator.setRate(1.0f / integrationStep);
    frameTime = 1e7;  // four months: a float at this size no longer shrinks by one step
    integrator.advance();
    EXPECT_GT(integrator.value, 0);
    EXPECT_EQ(integrator.carriedTime, 0);
}

TEST_F(RateIntegratorTest, RateZeroNeverChangesValue) {
    RateIntegrator integrator;
    integrator.setBoth(0, 7.5f);
    for (double t : {0.001, 0.03, 1.0, 10.0}) {
        frameTime = t;
        integrator.advance();
    }
    EXPECT_FLOAT_EQ(integrator.value, 7.5f);
}

TEST_F(RateIntegratorTest, CarriedOvershootGivesOneStepPerStepOfRealTime) {
    struct Case {
        double frame;
        int frames;
    };
    // About 3 s of frames at several rates: 100 steps in each, within one step of rounding.
    const Case cases[] = {{0.016, 187}, {0.001, 3000}, {0.0033, 909}, {0.05, 60}, {0.1, 30}};
    for (const Case& c : cases) {
        RateIntegrator integrator;
        integrator.setRate(1.0f / integrationStep);
        frameTime = c.frame;
        for (int i = 0; i < c.frames; ++i) integrator.advance();
        EXPECT_NEAR(integrator.value, 100, 1) << "frames of " << c.frame;
    }
}

TEST_F(RateIntegratorTest, ChainedThrottleFramesGiveTheBoatsFirstSpeeds) {
    // The boat feeds thrust into acceleration and acceleration into speed.
    RateIntegrator acceleration, velocity;
    frameTime = 0.016;
    const float expected[] = {-0.018f, -0.054f};
    for (float speed : expected) {
        acceleration.setRate(-20);
        acceleration.advance();
        velocity.setRate(acceleration.getValue());
        velocity.advance();
        EXPECT_FLOAT_EQ(velocity.getValue(), speed);
    }
}

TEST_F(RateIntegratorTest, WeightedUpdateIgnoresFrameTime) {
    RateIntegrator integrator;
    integrator.setBoth(1.0f, 0.0f);
    frameTime = 100;
    integrator.advanceWeighted();
    // k1 0.2, k2 0.33, k3 0.3495, k4 0.5398: (0.2 + 0.66 + 0.699 + 0.5398) / 6
    EXPECT_NEAR(integrator.value, 0.34980f, 1e-4);
}

}  // namespace
