// Tests for the view frustum: what the camera's projection can and cannot see, mirrored or not.
#include "models/view_frustum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The game's camera at the origin looking down -z: perspective 45 degrees, 4 / 3, near 1, far
// 100000, as gluPerspective builds it (column-major); mirrored scales y by -1 afterwards.
ViewFrustum cameraFrustum(bool mirrored) {
    const double f = 1 / std::tan(45.0 * 3.14159265358979 / 360.0), n = 1, far = 100000;
    float m[16] = {};
    m[0] = float(f / (4.0 / 3.0));
    m[5] = float(mirrored ? -f : f);
    m[10] = float((far + n) / (n - far));
    m[11] = -1;
    m[14] = float(2 * far * n / (n - far));
    return frustumOfMatrix(m);
}

TEST(ViewFrustumTest, SpheresInsideOutsideAndAcrossTheEdges) {
    struct Case {
        const char* name;
        float x, y, z, radius;
        bool visible;
    };
    const Case cases[] = {
        {"straight ahead", 0, 0, -500, 1, true},
        {"behind the eye", 0, 0, 50, 10, false},
        {"behind but reaching past the eye", 0, 0, 5, 10, true},
        {"far left, out of the 30 degree half width", -2000, 0, -1000, 10, false},
        {"centre past the left edge, its rim inside", -570, 0, -1000, 30, true},
        {"wholly past the left edge", -600, 0, -1000, 30, false},
        {"high above the 22.5 degree half height", 0, 600, -1000, 50, false},
        {"past the far plane", 0, 0, -100200, 100, false},
    };
    for (bool mirrored : {false, true})
        for (const Case& c : cases)
            EXPECT_EQ(sphereInFrustum(cameraFrustum(mirrored), c.x, c.y, c.z, c.radius), c.visible)
                << c.name << (mirrored ? " (mirrored)" : "");
}

TEST(ViewFrustumTest, BoxesAreOutOnlyWhenWhollyBeyondOnePlane) {
    const ViewFrustum view = cameraFrustum(false);
    struct Case {
        const char* name;
        float lowest[3], highest[3];
        bool visible;
    };
    const Case cases[] = {
        {"a patch ahead", {-128, -50, -700}, {128, 50, -444}, true},
        {"a patch behind", {-128, -50, 20}, {128, 50, 276}, false},
        {"a patch under the eye, reaching forward", {-128, -50, -128}, {128, -5, 128}, true},
        {"a wall off to the right", {1500, -50, -1000}, {1600, 50, -900}, false},
        {"a long box across the whole view", {-50000, -1, -2000}, {50000, 1, -1999}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(boxInFrustum(view, c.lowest, c.highest), c.visible) << c.name;
}

TEST(ViewFrustumTest, OnlySpheresBetweenPixelCentresCoverNoPixel) {
    ViewFrustum view = cameraFrustum(false);
    view.viewport[2] = 800, view.viewport[3] = 600;
    // At distance 1000 a pixel is 1.38 units across (2 x 1000 x tan 22.5 / 600), and the point
    // (x, y) lands at window (400 + 0.724 x, 300 + 0.724 y).
    struct Case {
        const char* name;
        float x, y, z, radius;
        bool coversNoPixel;
    };
    const Case cases[] = {
        {"a pebble far off, between centres", 0.345f, 0.345f, -1000, 0.05f, true},
        {"the same pebble on the centre (400.5, 300.5)", 0.69f, 0.69f, -1000, 0.05f, false},
        {"a rock that spans pixels", 0, 0, -1000, 3, false},
        {"close by", 0, 0, -10, 0.05f, false},
        {"reaching behind the eye", 0, 0, -0.5f, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sphereCoversNoPixel(view, c.x, c.y, c.z, c.radius), c.coversNoPixel) << c.name;
    // Without a known viewport nothing is ruled out.
    EXPECT_FALSE(sphereCoversNoPixel(cameraFrustum(false), 0.345f, 0.345f, -1000, 0.05f));
}

}  // namespace
