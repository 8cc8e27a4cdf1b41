// Tests for the picture area: the letterboxed 4:3 rectangle of a window, and points mapped into
// the overlay's 800 x 600 units through it.
#include "platform/picture_area.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureAreaTest, LargestCentredFourByThreeRectangle) {
    struct Case {
        int width, height;
        PictureArea area;
    };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1200, 900, {0, 0, 1200, 900}},
        {1600, 900, {200, 0, 1200, 900}},      // bars left and right
        {1920, 1080, {240, 0, 1440, 1080}},
        {1000, 1000, {0, 125, 1000, 750}},     // bars above and below
        {1001, 750, {0, 0, 1000, 750}},        // the odd pixel of bar goes to the right
        {800, 601, {0, 0, 800, 600}},          // and below
        {803, 600, {1, 0, 800, 600}},
        {1024, 256, {341, 0, 341, 256}},
        {640, 0, {319, 0, 1, 1}},              // a client area of no height is one pixel high
        {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const PictureArea area = pictureArea(c.width, c.height);
        EXPECT_EQ(area.x, c.area.x) << c.width << " x " << c.height;
        EXPECT_EQ(area.y, c.area.y) << c.width << " x " << c.height;
        EXPECT_EQ(area.width, c.area.width) << c.width << " x " << c.height;
        EXPECT_EQ(area.height, c.area.height) << c.width << " x " << c.height;
    }
}

TEST(PictureAreaTest, ClientPointsMapIntoTheOverlayThroughTheArea) {
    struct Case {
        int width, height, clientX, clientY, x, y;
    };
    const Case cases[] = {
        {800, 600, 612, 15, 612, 15},
        {1200, 900, 937, 496, 624, 330},      // a menu button's middle, scaled by 1.5
        {1200, 900, 1199, 899, 799, 599},     // the last pixel is still inside
        {1600, 900, 200, 0, 0, 0},            // the area's corner
        {1600, 900, 199, 450, -1, 300},       // one pixel into the left bar lies left of the overlay
        {1600, 900, 1400, 450, 800, 300},     // the first pixel of the right bar lies right of it
        {1000, 1000, 500, 124, 400, -1},      // the top bar
        {1000, 1000, 500, 875, 400, 600},     // the bottom bar
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        areaPointInFrame(pictureArea(c.width, c.height), c.clientX, c.clientY, 800, 600, x, y);
        EXPECT_EQ(x, c.x) << c.width << " x " << c.height << " at " << c.clientX << ", " << c.clientY;
        EXPECT_EQ(y, c.y) << c.width << " x " << c.height << " at " << c.clientX << ", " << c.clientY;
    }
}

}  // namespace
