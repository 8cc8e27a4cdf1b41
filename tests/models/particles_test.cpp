// Tests for the spray's emission timing, ageing cap, counter and first step.
#include "models/particles.h"

#include <gtest/gtest.h>

namespace {

TEST(ParticlesTest, EmitsOnEverySeventhCallAtIntervalPointOne) {
    ParticleSystem system;
    system.emissionInterval = 0.1f;
    std::vector<int> emittingCalls;
    for (int call = 1; call <= 22; ++call) {
        // Growth in size marks an emission only while nothing ends: 22 calls age a particle by at
        // most 0.066 of its 0.2 life.
        const size_t before = system.particles.size();
        updateParticles(system, 0.016);
        if (system.particles.size() > before) emittingCalls.push_back(call);
    }
    // The timer starts at 0, so the first call emits; then 0.1, 0.084, ... -0.012 on the seventh.
    EXPECT_EQ(emittingCalls, (std::vector<int>{1, 8, 15, 22}));
}

TEST(ParticlesTest, AgeingIsCappedButTheTimerSeesTheWholeFrame) {
    ParticleSystem system;
    system.emissionInterval = 1.0f;
    // Ageing takes at most 0.003 s from this 0.05 s frame. The emitting call leaves the timer at
    // the whole interval, so the full 0.05 shows only after the second call.
    updateParticles(system, 0.05);
    ASSERT_EQ(system.particles.size(), 1u);
    EXPECT_FLOAT_EQ(system.particles.front().life, 0.2f - 0.003f);
    EXPECT_FLOAT_EQ(system.emissionTimer, 1.0f);
    updateParticles(system, 0.05);
    EXPECT_FLOAT_EQ(system.emissionTimer, 0.95f);
    EXPECT_FLOAT_EQ(system.particles.front().life, 0.2f - 0.006f);
}

TEST(ParticlesTest, StraightUpParticleRisesThirtyUnitsPerSecond) {
    ParticleSystem system;
    // With no spread the particle heads straight up: 30 x 0.003 gives 0.09, and its size grows by
    // 1.5 a second from 0.3.
    system.yawSpread = 0;
    system.pitchSpread = 0;
    updateParticles(system, 0.003);
    ASSERT_EQ(system.particles.size(), 1u);
    const Particle& p = system.particles.front();
    EXPECT_NEAR(p.position[0], 0, 1e-6);
    EXPECT_NEAR(p.position[1], 0.09f, 1e-5);
    EXPECT_NEAR(p.position[2], 0, 1e-6);
    EXPECT_NEAR(p.size, 0.3f + 0.003f * 1.5f, 1e-6);
}

TEST(ParticlesTest, LiveParticlesStayBoundedAndEnd) {
    ParticleSystem system;
    size_t most = 0;
    for (int call = 0; call < 3000; ++call) {  // 10 s of 3.3 ms frames, one particle per call
        updateParticles(system, 0.0033);
        most = std::max(most, system.particles.size());
    }
    // A life of 0.2 lasts 67 steps of 0.003, since 66 take off only 0.198.
    EXPECT_LE(most, 68u);
    EXPECT_EQ(system.particleCounter, 2 + static_cast<int>(system.particles.size()));
}

TEST(ParticlesTest, NoEmissionWhileZeroPerEmissionButAgeingGoesOn) {
    ParticleSystem system;
    updateParticles(system, 0.003);
    system.particlesPerEmission = 0;
    // A hundred calls add 0.3 of age, past the 0.2 life, so the one particle ends and gives its
    // count back.
    for (int call = 0; call < 100; ++call) updateParticles(system, 0.003);
    EXPECT_TRUE(system.particles.empty());
    EXPECT_EQ(system.particleCounter, 2);
}

TEST(ParticlesTest, ClearingLowersTheCounterSoTheCapIsNeverUsedUp) {
    ParticleSystem system;
    system.emissionInterval = 0;
    for (int call = 0; call < 20; ++call) updateParticles(system, 0.001);
    ASSERT_EQ(system.particles.size(), 20u);
    EXPECT_EQ(system.particleCounter, 22);
    // Fifty rounds emit 1000 more particles; a counter that kept its value would reach 200 within
    // the tenth batch of 20 and end the emission.
    for (int reset = 0; reset < 50; ++reset) {
        clearParticles(system);
        EXPECT_EQ(system.particleCounter, 2);
        for (int call = 0; call < 20; ++call) updateParticles(system, 0.001);
    }
    EXPECT_EQ(system.particles.size(), 20u);
}

TEST(ParticlesTest, CapStopsEmission) {
    ParticleSystem system;
    system.particlesPerEmission = 500;
    // The counter starts at 2, so 198 of the 500 fit before it reaches 200.
    updateParticles(system, 0.001);
    EXPECT_EQ(system.particles.size(), 198u);
    EXPECT_EQ(system.particleCounter, 200);
}

}  // namespace
