// Window messages: turns the display's events into Windows-shaped messages on one queue.
#include "platform/messages.h"

#include <SDL2/SDL.h>

#include <deque>

#include "platform/gamepad_events.h"
#include "platform/virtual_keys.h"

namespace {

std::deque<Message> messageQueue;
WindowProcedure windowProcedureToCall = nullptr;

HWND windowOf(Uint32 windowId) { return reinterpret_cast<HWND>(SDL_GetWindowFromID(windowId)); }

bool isMinimised(HWND window) {
    return window && (SDL_GetWindowFlags(reinterpret_cast<SDL_Window*>(window)) & SDL_WINDOW_MINIMIZED);
}

void postActivation(HWND window, bool active, bool minimised) {
    postMessage(window, WM_ACTIVATE, makeLong(active ? WA_ACTIVE : WA_INACTIVE, minimised ? 1 : 0), 0);
}

void translateWindowEvent(const SDL_WindowEvent& event) {
    const HWND window = windowOf(event.windowID);
    if (!window) return;
    const bool focused = SDL_GetKeyboardFocus() == reinterpret_cast<SDL_Window*>(window);
    switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        postActivation(window, focused, false);
        break;
    // An unmapped window is as good as minimised: nothing drawn into it can be seen.
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        postActivation(window, false, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        postActivation(window, true, isMinimised(window));
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        postActivation(window, false, isMinimised(window));
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        postMessage(window, WM_SIZE, SIZE_RESTORED,
                    static_cast<LPARAM>(makeLong(unsigned(event.data1), unsigned(event.data2))));
        break;
    case SDL_WINDOWEVENT_CLOSE:
        postMessage(window, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

void translateKeyEvent(const SDL_KeyboardEvent& event) {
    const int virtualKey = virtualKeyFor(event.keysym.sym, event.keysym.scancode);
    if (virtualKey == 0) return;
    const bool down = event.type == SDL_KEYDOWN;
    // As on Windows, Alt itself, F10 and keys pressed with Alt (but not with AltGr, which is
    // Control and Alt together) are system keys.
    const bool altHeld = (event.keysym.mod & KMOD_ALT) != 0;
    const bool controlHeld = (event.keysym.mod & KMOD_CTRL) != 0;
    const bool systemKey = virtualKey == VK_MENU || virtualKey == VK_F10 || (altHeld && !controlHeld);
    const unsigned message = down ? (systemKey ? WM_SYSKEYDOWN : WM_KEYDOWN) : (systemKey ? WM_SYSKEYUP : WM_KEYUP);
    // Repeat count 1, scancode in bits 16-23, Alt in bit 29, previous state in 30, release in 31.
    std::uintptr_t bits = 1 | (std::uintptr_t(event.keysym.scancode) & 0xFF) << 16;
    if (altHeld) bits |= std::uintptr_t(1) << 29;
    if (!down || event.repeat) bits |= std::uintptr_t(1) << 30;
    if (!down) bits |= std::uintptr_t(1) << 31;
    postMessage(windowOf(event.windowID), message, WPARAM(virtualKey), static_cast<LPARAM>(std::uint32_t(bits)));
}

void translateButtonEvent(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    const unsigned message = event.type == SDL_MOUSEBUTTONDOWN ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    postMessage(windowOf(event.windowID), message, 0,
                static_cast<LPARAM>(makeLong(unsigned(event.x), unsigned(event.y))));
}

// Moves every pending display event onto the queue as messages.
void pumpEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_WINDOWEVENT:
            translateWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            translateKeyEvent(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            translateButtonEvent(event.button);
            break;
        // An interrupt or termination signal closes the game as its window's close button does,
        // so the desktop mode is restored on the way out.
        case SDL_QUIT:
            postMessage(nullptr, WM_CLOSE, 0, 0);
            break;
        default:
            translateGamepadEvent(event);
            break;
        }
    }
}

}  // namespace

void setWindowProcedure(WindowProcedure procedure) { windowProcedureToCall = procedure; }

bool peekMessage(Message& message) {
    pumpEvents();
    if (messageQueue.empty()) return false;
    message = messageQueue.front();
    messageQueue.pop_front();
    return true;
}

LRESULT dispatchMessage(const Message& message) {
    if (!windowProcedureToCall) return 0;
    return windowProcedureToCall(message.window, message.message, message.wParam, message.lParam);
}

void postMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
    Message queued;
    queued.window = window;
    queued.message = message;
    queued.wParam = wParam;
    queued.lParam = lParam;
    messageQueue.push_back(queued);
}

void postQuitMessage(int exitCode) { postMessage(nullptr, WM_QUIT, WPARAM(exitCode), 0); }

LRESULT defWindowProc(HWND window, unsigned message, WPARAM wParam, LPARAM) {
    if (message == WM_SYSCOMMAND) {
        // The low four bits of a system command are the system's own.
        const unsigned command = unsigned(wParam) & 0xFFF0;
        if (command == SC_CLOSE) postMessage(window, WM_CLOSE, 0, 0);
        if (command == SC_MINIMIZE && window) SDL_MinimizeWindow(reinterpret_cast<SDL_Window*>(window));
    }
    return 0;
}

void waitForMessage(int timeoutMilliseconds) {
    if (!messageQueue.empty()) return;
    if (SDL_WasInit(SDL_INIT_EVENTS))
        SDL_WaitEventTimeout(nullptr, timeoutMilliseconds);
    else
        SDL_Delay(Uint32(timeoutMilliseconds));
}

void discardMessages() { messageQueue.clear(); }
