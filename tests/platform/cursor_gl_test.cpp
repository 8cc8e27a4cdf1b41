// Tests for the system cursor: the show counter and the position in client pixels.
#include "platform/cursor.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/messages.h"
#include "support/gl_window.h"
#include "support/virtual_display.h"

namespace {

// Empties the message queue as the loop does, so the window takes in the display's latest events.
void pumpMessages() {
    Message ignored;
    while (peekMessage(ignored)) {
    }
}

// Moves the pointer to the display pixel and reads the cursor back with read (a getCursorPos of
// some kind) until it shows wanted or five seconds have passed. The last reading; {-1, -1} when
// read failed.
template <typename Read>
CursorPoint pointerAt(Display* display, int x, int y, CursorPoint wanted, Read read) {
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    XSync(display, False);
    CursorPoint point;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
        pumpMessages();
        if (!read(point)) return CursorPoint{-1, -1};
        if (point.x == wanted.x && point.y == wanted.y) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return point;
}

TEST(CursorGlTest, ShowCounterDecidesVisibility) {
    ASSERT_TRUE(openTestWindow());
    // The startup sequence hid the cursor once.
    struct Case {
        bool show;
        int counter;
        bool visible;
    };
    const Case cases[] = {{false, -2, false}, {true, -1, false}, {true, 0, true}, {true, 1, true},
                          {false, 0, true}, {false, -1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(showCursor(c.show), c.counter);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE, c.visible) << "counter " << c.counter;
    }
}

TEST(CursorGlTest, PositionIsInClientPixels) {
    // A display of its own: a window another test opens on the shared display can move this pointer.
    VirtualDisplay screen(800, 600);
    ASSERT_FALSE(screen.name.empty());
    setenv("DISPLAY", screen.name.c_str(), 1);
    ASSERT_TRUE(openTestWindow());
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const CursorPoint points[] = {{0, 0}, {123, 456}, {799, 599}, {612, 15}};
    for (const CursorPoint& wanted : points) {
        // The window sits at the display's top-left corner, so display and client pixels agree.
        const CursorPoint point =
            pointerAt(display, wanted.x, wanted.y, wanted, [](CursorPoint& p) { return getCursorPos(p); });
        EXPECT_EQ(point.x, wanted.x);
        EXPECT_EQ(point.y, wanted.y);
    }
    XCloseDisplay(display);
}

// The overlay is letterboxed into the largest 4:3 area of the client area, so a client area of
// another size (a desktop full screen, a resized window) must map the cursor through that area.
TEST(CursorGlTest, ScaledPositionFollowsThePictureArea) {
    // A display of its own: the test moves the pointer and resizes its window, which would
    // disturb the tests that share the common display.
    static VirtualDisplay screen(800, 600);
    ASSERT_FALSE(screen.name.empty());
    setenv("DISPLAY", screen.name.c_str(), 1);
    ASSERT_TRUE(openTestWindow());
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    struct Case {
        int clientWidth, clientHeight;
        int displayX, displayY;
        CursorPoint overlay;
    };
    const Case cases[] = {
        {800, 600, 612, 15, {612, 15}},
        {1000, 750, 500, 375, {400, 300}},
        {1000, 750, 799, 599, {639, 479}},
        {1600, 600, 400, 300, {0, 300}},     // the picture stands between bars 400 pixels wide
        {1600, 600, 399, 300, {-1, 300}},    // the left bar lies outside the overlay
        {800, 1000, 400, 500, {400, 300}},   // bars 200 pixels high above and below
        {800, 1000, 400, 199, {400, -1}},
    };
    for (const Case& c : cases) {
        SDL_SetWindowSize(window, c.clientWidth, c.clientHeight);
        int width = 0, height = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            pumpMessages();
            SDL_GetWindowSize(window, &width, &height);
        } while ((width != c.clientWidth || height != c.clientHeight) && std::chrono::steady_clock::now() < deadline);
        ASSERT_EQ(width, c.clientWidth);
        ASSERT_EQ(height, c.clientHeight);
        const CursorPoint point = pointerAt(display, c.displayX, c.displayY, c.overlay,
                                            [](CursorPoint& p) { return getCursorPosScaled(p, 800, 600); });
        EXPECT_EQ(point.x, c.overlay.x) << c.clientWidth << " x " << c.clientHeight;
        EXPECT_EQ(point.y, c.overlay.y) << c.clientWidth << " x " << c.clientHeight;
    }
    SDL_SetWindowSize(window, 800, 600);
    XCloseDisplay(display);
}

}  // namespace
