// Tests for the frame clock: it measures wall time in milliseconds, also while the process sleeps.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(ClockTest, CountsWallMillisecondsWhileTheProcessSleeps) {
    const double before = clockMilliseconds();
    EXPECT_GT(before, 0.0) << "0 means no frame measured yet";
    // A processor-time clock would hardly move here.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    const double slept = clockMilliseconds() - before;
    EXPECT_GE(slept, 120.0);
    EXPECT_LT(slept, 5000.0);
    double previous = clockMilliseconds();
    for (int i = 0; i < 1000; ++i) {
        const double now = clockMilliseconds();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

}  // namespace
