// Tests for the game window in a window: the test window's state, the viewport and the context.
#include "app/window.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <cmath>

#include "app/input.h"
#include "platform/gl_extensions.h"
#include "support/gl_window.h"

namespace {

TEST(WindowGlTest, TestWindowHasTheProgramStateAndDrawsIntoTheBackBuffer) {
    ASSERT_TRUE(openTestWindow());
    EXPECT_FALSE(fullscreen);
    const WindowPlacement placement = windowPlacement(gameWindow.window);
    EXPECT_EQ(placement.width, 800);
    EXPECT_EQ(placement.height, 600);
    EXPECT_FALSE(placement.fullscreen);
    ASSERT_NE(activeTextureARB, nullptr);
    ASSERT_NE(clientActiveTextureARB, nullptr);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "no screen saver or monitor power-down while the game runs";

    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    EXPECT_TRUE(doubleBuffered);
    GLint alphaFunction = 0;
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunction);
    EXPECT_EQ(alphaFunction, GL_LEQUAL);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));

    glClearColor(0.0f, 1.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    const std::vector<std::uint8_t> frame = readBackBuffer();
    const Rgb corner = pixelAt(frame, 0, 0);
    const Rgb centre = pixelAt(frame, 400, 300);
    EXPECT_EQ(corner.g, 255);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(centre.g, 255);
}

TEST(WindowGlTest, SizeMessageLetterboxesTheViewportAndSetsThePerspective) {
    ASSERT_TRUE(openTestWindow());
    struct Case {
        unsigned width, height;
        GLint viewport[4];  // left, bottom (rows count from the bottom), width, height
    };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1600, 900, {200, 0, 1200, 900}},
        {1000, 1001, {0, 126, 1000, 750}},  // the odd row of bar lies below the picture
        {1024, 256, {341, 0, 341, 256}},
        {640, 0, {319, 0, 1, 1}},
    };
    // The perspective's y scale is 1 / tan(30 degrees); its x scale divides that by the aspect.
    const double yScale = 1.0 / std::tan(30.0 * 3.14159265358979 / 180.0);
    for (const Case& c : cases) {
        glMatrixMode(GL_TEXTURE);
        EXPECT_EQ(windowProcedure(gameWindow.window, WM_SIZE, SIZE_RESTORED, LPARAM(makeLong(c.width, c.height))), 0);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(viewport[k], c.viewport[k]) << c.width << " x " << c.height << ", " << k;
        GLdouble projection[16], modelView[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        EXPECT_NEAR(projection[5], yScale, 1e-6);
        EXPECT_NEAR(projection[0], yScale / (double(c.viewport[2]) / c.viewport[3]), 1e-6);
        // Depth row of a perspective with near 0.1 and far 1000 (the matrix is stored in floats).
        EXPECT_NEAR(projection[10], -(1000.0 + 0.1) / (1000.0 - 0.1), 1e-6);
        EXPECT_NEAR(projection[14], -2.0 * 1000.0 * 0.1 / (1000.0 - 0.1), 1e-6);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(modelView[i], i % 5 == 0 ? 1.0 : 0.0);
    }
    resizeViewport(800, 600);
}

}  // namespace
