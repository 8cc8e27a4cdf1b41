// Tests for the chase camera's placement behind the player boat.
#include "world/camera.h"

#include <gtest/gtest.h>

#include "physics/boat.h"

namespace {

TEST(CameraTest, EyeSitsBehindAndAboveTheBoat) {
    struct Case {
        float heading;
        float dx, dz;
    };
    // Forward is -(sin h, cos h), so behind is +(sin h, cos h) times 50.
    const Case cases[] = {{0, 0, 50}, {90, 50, 0}, {180, 0, -50}, {270, -50, 0}};
    for (const Case& c : cases) {
        playerBoat.position = Vector3(1000, 2, 3000);
        playerBoat.orientation = Vector3(0, c.heading, 4);
        placeCamera();
        EXPECT_NEAR(camera.eyeX, 1000 + c.dx, 1e-3) << "heading " << c.heading;
        EXPECT_NEAR(camera.eyeY, 22, 1e-5);
        EXPECT_NEAR(camera.eyeZ, 3000 + c.dz, 1e-3) << "heading " << c.heading;
        EXPECT_FLOAT_EQ(camera.yaw, 360 - c.heading);
        EXPECT_FLOAT_EQ(camera.tilt, 356);
    }
}

}  // namespace
