// Window messages: the queue the game's message loop drains, with messages shaped as Windows shapes them.
#pragma once

#include <cstdint>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
// The game window; there is only one, and messages that concern no window carry null.
using HWND = struct PlatformWindow*;

constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_ACTIVATE = 0x0006;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_QUIT = 0x0012;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_SYSKEYDOWN = 0x0104;
constexpr unsigned WM_SYSKEYUP = 0x0105;
constexpr unsigned WM_SYSCOMMAND = 0x0112;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;

// WM_ACTIVATE: the low word of wParam; the high word is non-zero while the window is minimised.
constexpr unsigned WA_INACTIVE = 0;
constexpr unsigned WA_ACTIVE = 1;

// WM_SIZE: wParam.
constexpr unsigned SIZE_RESTORED = 0;
constexpr unsigned SIZE_MINIMIZED = 1;

// WM_SYSCOMMAND: wParam.
constexpr unsigned SC_MINIMIZE = 0xF020;
constexpr unsigned SC_CLOSE = 0xF060;
constexpr unsigned SC_SCREENSAVE = 0xF140;
constexpr unsigned SC_MONITORPOWER = 0xF170;

constexpr unsigned lowWord(std::uintptr_t value) { return static_cast<unsigned>(value & 0xFFFF); }
constexpr unsigned highWord(std::uintptr_t value) { return static_cast<unsigned>((value >> 16) & 0xFFFF); }
constexpr std::uintptr_t makeLong(unsigned low, unsigned high) {
    return (std::uintptr_t(low) & 0xFFFF) | (std::uintptr_t(high) & 0xFFFF) << 16;
}

struct Message {
    HWND window = nullptr;
    unsigned message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

using WindowProcedure = LRESULT (*)(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);

// The procedure that dispatchMessage hands the game window's messages to.
void setWindowProcedure(WindowProcedure procedure);

// Takes the next message off the queue, first moving the display's pending events onto it. False
// when the queue is empty. Key presses with Alt held, Alt itself and F10 arrive as WM_SYSKEYDOWN
// and WM_SYSKEYUP, which the game does not record; all other keys as WM_KEYDOWN and WM_KEYUP with
// the virtual-key code in wParam.
bool peekMessage(Message& message);

// Calls the window procedure with the message and returns its result.
LRESULT dispatchMessage(const Message& message);

// Puts a message at the end of the queue.
void postMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);

// Queues WM_QUIT with the exit code in wParam: the loop ends after the messages queued before it.
void postQuitMessage(int exitCode);

// What the window procedure does with the messages it does not handle itself: a close or
// minimise command acts, everything else is ignored with result 0.
LRESULT defWindowProc(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);

// Gives the processor away for up to the given number of milliseconds, returning early when an
// event arrives; used by the loop while it has nothing to draw.
void waitForMessage(int timeoutMilliseconds);

// Forgets every queued message (a closed window's leftovers).
void discardMessages();
