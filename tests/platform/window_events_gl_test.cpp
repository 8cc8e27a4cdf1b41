// Tests for the game window's events as messages: minimise, restore, focus, size and close.
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "app/window.h"
#include "support/gl_window.h"

namespace {

std::vector<Message> drain() {
    std::vector<Message> messages;
    Message message;
    while (peekMessage(message)) messages.push_back(message);
    return messages;
}

TEST(WindowEventsGlTest, WindowEventsBecomeWindowsMessages) {
    ASSERT_TRUE(openTestWindow());
    SDL_Window* window = reinterpret_cast<SDL_Window*>(gameWindow.window);
    struct Case {
        const char* what;
        Uint8 event;
        Sint32 data1, data2;
        unsigned message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Case cases[] = {
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, 0, 0, WM_ACTIVATE, makeLong(WA_INACTIVE, 1), 0},
        {"unmapped counts as minimised", SDL_WINDOWEVENT_HIDDEN, 0, 0, WM_ACTIVATE, makeLong(WA_INACTIVE, 1), 0},
        {"focus lost without minimising", SDL_WINDOWEVENT_FOCUS_LOST, 0, 0, WM_ACTIVATE, makeLong(WA_INACTIVE, 0), 0},
        {"focus gained", SDL_WINDOWEVENT_FOCUS_GAINED, 0, 0, WM_ACTIVATE, makeLong(WA_ACTIVE, 0), 0},
        {"size", SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480, WM_SIZE, SIZE_RESTORED, LPARAM(makeLong(640, 480))},
        {"close button", SDL_WINDOWEVENT_CLOSE, 0, 0, WM_CLOSE, 0, 0},
    };
    for (const Case& c : cases) {
        drain();
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window);
        event.window.event = c.event;
        event.window.data1 = c.data1;
        event.window.data2 = c.data2;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        // The display may add events of its own; the translated one must be among them.
        bool found = false;
        for (const Message& m : drain())
            found = found || (m.window == gameWindow.window && m.message == c.message && m.wParam == c.wParam &&
                              m.lParam == c.lParam);
        EXPECT_TRUE(found) << c.what;
    }

    // A termination signal arrives as the application's quit event and closes the game the same way.
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    bool closed = false;
    for (const Message& m : drain()) closed = closed || m.message == WM_CLOSE;
    EXPECT_TRUE(closed);
    resizeViewport(800, 600);
}

}  // namespace
