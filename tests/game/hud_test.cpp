// Tests for the HUD's texts: the mission timer and the condition, with the colours they take.
#include "game/hud.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(HudTest, TimerTextAndColourForTheTimeLeft) {
    struct Case {
        double timeLeft;
        const char* text;
        bool red;
    };
    const Case cases[] = {
        {600.0, "10:00", false},
        {599.99, "9:59", false},
        {125.0, "2:05", false},
        {65.9, "1:05", false},
        {31.2, "0:31", false},
        {31.0, "0:31", false},
        {30.99, "0:30", true},
        {30.5, "0:30", true},
        {9.5, "0:09", true},
        {0.4, "0:00", true},
        // The frame in which the mission fails: truncated towards zero, then as the formats fall.
        {-0.3, "0:00", true},
        {-5.2, "0:0-5", true},
        {-61.0, "-1:0-1", true},
        {-100.0, "-1:0-40", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatTimerText(c.timeLeft), c.text) << c.timeLeft;
        EXPECT_EQ(timerIsRed(c.timeLeft), c.red) << c.timeLeft;
    }
    // The widest timer any int gives fits the text.
    EXPECT_EQ(formatTimerText(static_cast<double>(INT_MIN)), "-35791394:0-8");
}

TEST(HudTest, ConditionTextForEveryCondition) {
    struct Case {
        int condition;
        const char* text;
        bool red;
    };
    const Case cases[] = {{100, "100%", false}, {87, "87%", false}, {31, "31%", false},
                          {30, "30%", true},    {0, "0%", true},    {-15, "-15%", true},
                          {INT_MIN, "-2147483648%", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(formatConditionText(c.condition), c.text);
        EXPECT_EQ(conditionIsRed(c.condition), c.red) << c.condition;
    }
}

}  // namespace
