// Tests for the triangle sieve: which triangles it drops as unable to reach a pixel, and that it
// keeps everything in doubt.
#include "models/triangle_sieve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A view whose submitted x and y are window pixels: an orthographic box over the 800 x 600
// viewport, depth -1 to 1 (column-major).
SieveView pixelView() {
    SieveView v;
    v.clip[0] = 2.0 / 800, v.clip[5] = 2.0 / 600, v.clip[10] = -1;
    v.clip[12] = -1, v.clip[13] = -1, v.clip[15] = 1;
    for (int k = 0; k < 16; k += 5) v.eye[k] = 1;
    return v;
}

// The game's camera at the origin looking down -z, as gluPerspective(45, 4 / 3, 1, 100000) builds
// it; mirrored scales y by -1 after it, as the reflection does.
SieveView cameraView(bool mirrored = false) {
    SieveView v;
    const double f = 1 / std::tan(45.0 * 3.14159265358979 / 360.0), n = 1, far = 100000;
    v.clip[0] = f / (4.0 / 3.0);
    v.clip[5] = mirrored ? -f : f;
    v.clip[10] = (far + n) / (n - far);
    v.clip[11] = -1;
    v.clip[14] = 2 * far * n / (n - far);
    for (int k = 0; k < 16; k += 5) v.eye[k] = 1;
    return v;
}

bool kept(const SieveView& view, const std::vector<float>& corners) {
    const std::uint32_t order[3] = {0, 1, 2};
    std::vector<std::uint32_t> out;
    return sieveTriangles(view, corners.data(), order, 3, out) == 1;
}

TEST(TriangleSieveTest, DropsOnlyWhatCannotWriteAPixel) {
    SieveView culling = pixelView();
    culling.cullsFront = true;  // as the game culls: counter-clockwise faces in the window
    SieveView underWater = cameraView();
    underWater.clipPlaneOn = true;
    underWater.plane[1] = 1;  // keeps y >= 0
    struct Case {
        const char* name;
        SieveView view;
        std::vector<float> corners;
        bool kept;
    };
    const Case cases[] = {
        {"a large triangle on the screen", pixelView(), {100, 100, 0, 300, 100, 0, 200, 400, 0}, true},
        {"wholly right of the screen", pixelView(), {900, 100, 0, 1000, 100, 0, 950, 300, 0}, false},
        {"across the right edge", pixelView(), {700, 100, 0, 1000, 100, 0, 950, 300, 0}, true},
        {"wholly beyond the far side of the box", pixelView(), {100, 100, 2, 300, 100, 2, 200, 400, 2}, false},
        {"tiny, between four pixel centres", pixelView(), {100.6f, 100.6f, 0, 100.9f, 100.6f, 0, 100.7f, 100.9f, 0}, false},
        {"tiny, over the centre (100.5, 100.5)", pixelView(), {100.4f, 100.4f, 0, 100.7f, 100.4f, 0, 100.5f, 100.7f, 0}, true},
        {"tiny, a hair short of a centre", pixelView(), {100.53f, 100.53f, 0, 100.9f, 100.53f, 0, 100.7f, 100.9f, 0}, true},
        {"a thin sliver along a row between centres", pixelView(), {10, 200.6f, 0, 700, 200.7f, 0, 300, 200.9f, 0}, false},
        {"counter-clockwise, front faces culled", culling, {100, 100, 0, 300, 100, 0, 200, 400, 0}, false},
        {"clockwise, front faces culled", culling, {100, 100, 0, 200, 400, 0, 300, 100, 0}, true},
        {"ahead of the camera", cameraView(), {-10, -10, -100, 10, -10, -100, 0, 10, -100}, true},
        {"behind the camera", cameraView(), {-10, -10, 100, 10, -10, 100, 0, 10, 100}, false},
        {"from behind the camera to ahead of it", cameraView(), {-10, -10, 100, 10, -10, -100, 0, 10, -100}, true},
        {"under the water with the plane on", underWater, {-10, -10, -100, 10, -10, -100, 0, -5, -100}, false},
        {"touching the water with the plane on", underWater, {-10, -10, -100, 10, -10, -100, 0, 0, -100}, true},
        {"under the water with the plane off", cameraView(), {-10, -10, -100, 10, -10, -100, 0, -5, -100}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(kept(c.view, c.corners), c.kept) << c.name;
}

TEST(TriangleSieveTest, TheMirrorTurnsTheWindingOver) {
    // Counter-clockwise in the window seen straight, clockwise once the mirror flips y.
    const std::vector<float> corners = {-10, -10, -100, 10, -10, -100, 0, 10, -100};
    for (bool mirrored : {false, true}) {
        SieveView view = cameraView(mirrored);
        view.cullsFront = true;
        EXPECT_EQ(kept(view, corners), mirrored) << (mirrored ? "mirrored" : "straight");
        view.cullsFront = false;
        view.cullsBack = true;
        EXPECT_EQ(kept(view, corners), !mirrored) << (mirrored ? "mirrored" : "straight");
    }
}

TEST(TriangleSieveTest, KeepsTheSurvivorsCornersInTheirOrder) {
    // Three triangles over shared corners; the middle one lies off the screen.
    const std::vector<float> positions = {100, 100, 0, 300, 100, 0, 200, 400, 0, 900, 100, 0, 1000, 100, 0, 950, 300, 0};
    const std::uint32_t corners[9] = {2, 0, 1, 3, 4, 5, 1, 2, 0};
    std::vector<std::uint32_t> out = {77};  // appended to, not replaced
    EXPECT_EQ(sieveTriangles(pixelView(), positions.data(), corners, 9, out), 2);
    EXPECT_EQ(out, (std::vector<std::uint32_t>{77, 2, 0, 1, 1, 2, 0}));
    // A count that is no whole number of triangles sieves only the whole ones.
    out.clear();
    EXPECT_EQ(sieveTriangles(pixelView(), positions.data(), corners, 5, out), 1);
    EXPECT_EQ(out.size(), 3u);
}

}  // namespace
