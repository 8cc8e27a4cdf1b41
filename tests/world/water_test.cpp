// Tests for the water's ripple scroll and the surf line's phase animation.
#include "world/water.h"

#include <gtest/gtest.h>

#include "world/shore_wave.h"
#include "world/terrain.h"

namespace {

TEST(WaterTest, ScrollTurnsAtZeroAndTen) {
    Terrain t;
    // Starts falling from 0: the first step goes below 0 and turns it to rising.
    advanceWaterScroll(t, 0.016);
    EXPECT_LT(t.waterScroll, 0);
    EXPECT_TRUE(t.waterScrollRising);
    int steps = 0;
    while (t.waterScrollRising && steps < 100000) {
        advanceWaterScroll(t, 1.0);
        ++steps;
    }
    // 0.03 per second: a little over 333 one-second steps from 0 past 10.
    EXPECT_EQ(steps, 334);
    EXPECT_GT(t.waterScroll, 10);
    advanceWaterScroll(t, 1.0);
    EXPECT_LT(t.waterScroll, 10.02f);
    EXPECT_FALSE(t.waterScrollRising);
}

TEST(WaterTest, SurfLineOscillatesFastestAtMidBeach) {
    ShoreWave wave;
    advanceShoreWavePhase(wave, 0.001);
    EXPECT_LT(wave.phase, 0);
    EXPECT_TRUE(wave.rising);
    // Record one stroke from the shore to the land at small steps.
    double elapsed = 0;
    float biggestStep = 0, stepAtQuarter = 0;
    while (wave.rising && elapsed < 10) {
        const float before = wave.phase;
        advanceShoreWavePhase(wave, 0.001);
        elapsed += 0.001;
        biggestStep = std::max(biggestStep, wave.phase - before);
        if (before < 0.25f && wave.phase >= 0.25f) stepAtQuarter = wave.phase - before;
    }
    EXPECT_NEAR(elapsed, 1.8, 0.05);
    EXPECT_GE(wave.phase, 1.0f);
    EXPECT_NEAR(biggestStep, 2 * 0.6 * 0.001, 1e-5);  // at phase 0.5
    EXPECT_NEAR(stepAtQuarter, 2 * 0.35 * 0.001, 1e-5);
    advanceShoreWavePhase(wave, 0.001);
    EXPECT_LT(wave.phase, 1.0f);
}

}  // namespace
