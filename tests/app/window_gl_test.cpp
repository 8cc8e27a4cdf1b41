// Tests for the game window in a window: the test window's state, the viewport and the context.
#include "app/window.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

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

}  // namespace
