// Tests for the boat's rocking cycle.
#include "models/model_draw.h"

#include <gtest/gtest.h>

#include "physics/boat.h"

namespace {

TEST(ModelDrawTest, RockingTurnsBeyondOneAndRepeatsEvery204Calls) {
    Boat boat;
    boat.rockRising = true;
    float angles[409];
    for (int call = 1; call <= 408; ++call) {
        rockBoat(boat);
        angles[call] = boat.rockAngle;
        EXPECT_LE(std::abs(boat.rockAngle), 1.0201f) << "call " << call;
    }
    // Fifty rises of 0.02 stay a hair under 1 in float, so call 51 still climbs to 1.02 and call
    // 52 turns back; the low point comes 102 calls after that peak, half the cycle.
    EXPECT_NEAR(angles[51], 1.02f, 1e-4);
    EXPECT_LT(angles[50], 1.0f);
    EXPECT_NEAR(angles[52], 1.0f, 1e-4);
    EXPECT_NEAR(angles[153], -1.02f, 1e-4);
    for (int call = 1; call <= 204; ++call) EXPECT_NEAR(angles[call + 204], angles[call], 1e-3) << call;
}

}  // namespace
