// Tests for the pad's menu cursor: the stick and the D-pad move the cursor the menu reads, inside
// the window's picture area, and only while the menu is up.
#include "platform/gamepad.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/cursor.h"
#include "platform/messages.h"
#include "platform/virtual_pad.h"
#include "support/gl_window.h"
#include "support/virtual_display.h"

namespace {

void pumpMessages() {
    Message ignored;
    while (peekMessage(ignored)) {
    }
}

// The cursor as the menu reads it, once the display has caught up with the last move.
CursorPoint settledCursor() {
    CursorPoint point, previous{-1, -1};
    for (int i = 0; i < 50; ++i) {
        pumpMessages();
        getCursorPos(point);
        if (point.x == previous.x && point.y == previous.y) break;
        previous = point;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return point;
}

// Frames of a tenth of a second each, as the loop would run them.
void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        pumpMessages();
        moveGamepadCursor(0.1);
    }
}

TEST(GamepadCursorGlTest, StickAndDpadMoveTheMenuCursorWithinTheWindow) {
    // A display of its own: no other test moves this pointer. Large enough for the wide window
    // at the end, since the pointer cannot leave the screen.
    VirtualDisplay screen(1600, 900);
    ASSERT_FALSE(screen.name.empty());
    setenv("DISPLAY", screen.name.c_str(), 1);
    ASSERT_TRUE(openTestWindow());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    ASSERT_TRUE(startGamepads());

    VirtualPad pad;
    ASSERT_NE(pad.joystick, nullptr);
    pumpMessages();
    ASSERT_EQ(connectedGamepads(), 1);

    SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), 400, 300);
    const CursorPoint start = settledCursor();
    ASSERT_EQ(start.x, 400);
    ASSERT_EQ(start.y, 300);

    // Playing, the stick steers and leaves the cursor where it is.
    setGamepadMenuMode(false);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    runFrames(3);
    CursorPoint point = settledCursor();
    EXPECT_EQ(point.x, 400);
    EXPECT_EQ(point.y, 300);

    // In the menu a full deflection moves 48 units in a tenth of a second.
    setGamepadMenuMode(true);
    runFrames(2);
    point = settledCursor();
    EXPECT_EQ(point.x, 496);
    EXPECT_EQ(point.y, 300);

    // A stick inside its dead zone does not drift.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);
    runFrames(5);
    point = settledCursor();
    EXPECT_EQ(point.x, 496);

    // The D-pad moves at full speed too, and the cursor stops at the window's edge.
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    runFrames(10);
    point = settledCursor();
    EXPECT_EQ(point.x, 496);
    EXPECT_EQ(point.y, 0);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);

    // The mouse moved meanwhile: the pad goes on from where the mouse left the cursor.
    SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), 100, 500);
    settledCursor();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
    runFrames(1);
    point = settledCursor();
    EXPECT_EQ(point.x, 52);
    EXPECT_EQ(point.y, 500);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);

    // In a wider window the picture stands between black bars: the cursor moves in its units,
    // 72 pixels a tenth of a second at one and a half times the overlay, and stops at its edge.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SetWindowSize(window, 1600, 900);
    int width = 0;
    for (int wait = 0; wait < 100 && width != 1600; ++wait) {
        pumpMessages();
        SDL_GetWindowSize(window, &width, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(width, 1600);
    SDL_WarpMouseInWindow(window, 800, 450);
    settledCursor();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    runFrames(1);
    point = settledCursor();
    EXPECT_EQ(point.x, 872);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    runFrames(20);
    point = settledCursor();
    EXPECT_EQ(point.x, 200) << "the cursor left the picture for the bar";
    EXPECT_EQ(point.y, 450);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    SDL_SetWindowSize(window, 800, 600);

    stopGamepads();
    pad.unplug();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
