// Tests for opening the window: the full-screen mode when the display offers 800 x 600, otherwise
// the question and its answers (also when it cannot be shown); full screen on the desktop; the
// window's size on a desktop of any size; a failed startup reported and torn down.
#include "app/window.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>

#include "game/startup.h"
#include "platform/message_box.h"
#include "support/restore.h"
#include "support/virtual_display.h"

namespace {

const char question[] =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";

// Points the window at a private display and answers its boxes; restores the display afterwards.
struct OnDisplay {
    std::string savedDisplay;
    explicit OnDisplay(const std::string& name, int answer) {
        if (const char* display = std::getenv("DISPLAY")) savedDisplay = display;
        setenv("DISPLAY", name.c_str(), 1);
        answerMessageBoxesAutomatically(answer);
        windowStartup = runStartupBasics;
    }
    ~OnDisplay() {
        closeWindow();
        if (savedDisplay.empty()) unsetenv("DISPLAY"); else setenv("DISPLAY", savedDisplay.c_str(), 1);
    }
};

TEST(OpenWindowGlTest, DisplayWithTheModeGoesFullScreenWithoutAsking) {
    VirtualDisplay display(800, 600);
    ASSERT_FALSE(display.name.empty()) << display.failure;
    OnDisplay on(display.name, IDNO);
    ASSERT_TRUE(openWindow(800, 600, 32, true));
    EXPECT_TRUE(fullscreen);
    EXPECT_TRUE(answeredMessageBoxes().empty());
    const WindowPlacement placement = windowPlacement(gameWindow.window);
    EXPECT_TRUE(placement.fullscreen);
    EXPECT_EQ(placement.width, 800);
    EXPECT_EQ(placement.height, 600);
}

TEST(OpenWindowGlTest, DisplayWithoutTheModeAsks) {
    struct Case {
        int answer;
        bool opens;
        std::vector<ShownMessageBox> boxes;
    };
    const Case cases[] = {
        {IDYES, true, {{question, "Bay Courier", MB_YESNO | MB_ICONEXCLAMATION}}},
        {IDNO, false,
         {{question, "Bay Courier", MB_YESNO | MB_ICONEXCLAMATION}, {"Program Will Now Close.", "ERROR", MB_OK | MB_ICONSTOP}}},
        // A question no box could show: the player gets the game in a window, not a black screen.
        {0, true, {{question, "Bay Courier", MB_YESNO | MB_ICONEXCLAMATION}}},
        // A stop signal ended the question: no window, and no box after it.
        {boxEndedByStopSignal, false, {{question, "Bay Courier", MB_YESNO | MB_ICONEXCLAMATION}}},
    };
    // The screen is bigger than the game's mode and offers no other.
    VirtualDisplay display(1024, 768);
    ASSERT_FALSE(display.name.empty()) << display.failure;
    for (const Case& c : cases) {
        OnDisplay on(display.name, c.answer);
        EXPECT_EQ(openWindow(800, 600, 32, true), c.opens) << "answer " << c.answer;
        EXPECT_FALSE(fullscreen);
        ASSERT_EQ(answeredMessageBoxes().size(), c.boxes.size()) << "answer " << c.answer;
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(answeredMessageBoxes()[i].text, c.boxes[i].text);
            EXPECT_EQ(answeredMessageBoxes()[i].title, c.boxes[i].title);
            EXPECT_EQ(answeredMessageBoxes()[i].type, c.boxes[i].type);
        }
        const WindowPlacement placement = windowPlacement(gameWindow.window);
        if (c.opens) {
            EXPECT_FALSE(placement.fullscreen);
            EXPECT_EQ(placement.x, 0);
            EXPECT_EQ(placement.y, 0);
            EXPECT_EQ(placement.width, 800);
            EXPECT_EQ(placement.height, 600);
        } else {
            EXPECT_EQ(gameWindow.window, nullptr);
            EXPECT_FALSE(gameWindow.videoStarted);
        }
    }
}

TEST(OpenWindowGlTest, DesktopFullScreenCoversTheDisplayAndLetterboxesTheViewport) {
    // A wide display with no 800 x 600 mode: the desktop's full screen needs none.
    VirtualDisplay display(1280, 720);
    ASSERT_FALSE(display.name.empty()) << display.failure;
    OnDisplay on(display.name, IDNO);
    ASSERT_TRUE(openWindow(800, 600, 32, true, FullscreenKind::Desktop));
    EXPECT_TRUE(fullscreen);
    EXPECT_TRUE(answeredMessageBoxes().empty());
    const WindowPlacement placement = windowPlacement(gameWindow.window);
    EXPECT_TRUE(placement.fullscreen);
    EXPECT_EQ(placement.width, 1280);
    EXPECT_EQ(placement.height, 720);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 160);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 960);
    EXPECT_EQ(viewport[3], 720);
}

TEST(OpenWindowGlTest, AWindowFittingTheDesktopIsTheLargestOfTheGamesSizesThatFits) {
    struct Case {
        int usableWidth, usableHeight, width, height;
    };
    const Case cases[] = {
        {1920, 1080, 1200, 900}, {1920, 1200, 1600, 1200}, {1600, 1200, 1600, 1200}, {1599, 1200, 1200, 900},
        {1920, 1199, 1200, 900}, {1280, 1024, 1200, 900},  {1200, 900, 1200, 900},   {1199, 900, 800, 600},
        {1024, 768, 800, 600},   {640, 480, 800, 600},     {0, 0, 800, 600},
    };
    for (const Case& c : cases) {
        int width = 0, height = 0;
        windowSizeFitting(c.usableWidth, c.usableHeight, width, height);
        EXPECT_EQ(width, c.width) << c.usableWidth << " x " << c.usableHeight;
        EXPECT_EQ(height, c.height) << c.usableWidth << " x " << c.usableHeight;
    }
    // Opened to fit, on a desktop the largest size does not fit.
    VirtualDisplay display(1280, 1024);
    ASSERT_FALSE(display.name.empty()) << display.failure;
    OnDisplay on(display.name, IDNO);
    ASSERT_TRUE(openWindow(fitDesktop, fitDesktop, 32, false));
    const WindowPlacement placement = windowPlacement(gameWindow.window);
    EXPECT_FALSE(placement.fullscreen);
    EXPECT_EQ(placement.width, 1200);
    EXPECT_EQ(placement.height, 900);
}

bool failingStartup() { return false; }

TEST(OpenWindowGlTest, FailedStartupIsReportedAfterTheWindowIsTornDown) {
    VirtualDisplay display(800, 600);
    ASSERT_FALSE(display.name.empty()) << display.failure;
    OnDisplay on(display.name, IDNO);
    {
        const Restore<bool (*)()> startup(windowStartup);
        windowStartup = failingStartup;
        EXPECT_FALSE(openWindow(800, 600, 32, false));
    }
    ASSERT_EQ(answeredMessageBoxes().size(), 1u);
    EXPECT_EQ(answeredMessageBoxes()[0].text, "Initialization Failed.");
    EXPECT_EQ(answeredMessageBoxes()[0].title, "ERROR");
    EXPECT_EQ(answeredMessageBoxes()[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(gameWindow.window, nullptr);
    EXPECT_EQ(gameWindow.renderingContext, nullptr);
    EXPECT_FALSE(gameWindow.openGlLoaded);
    EXPECT_FALSE(gameWindow.videoStarted);
    // Everything is released, so the window opens again in the same process.
    EXPECT_TRUE(openWindow(800, 600, 32, false));
    EXPECT_TRUE(answeredMessageBoxes().size() == 1u);
}

}  // namespace
