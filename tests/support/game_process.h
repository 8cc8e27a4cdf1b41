// Test support: the game executable as a separate process on an X display: waiting for it to
// end, finding its window and closing it as a window manager does.
#pragma once

#include <X11/Xlib.h>

#include <chrono>

#include <sys/types.h>

// Waits for the process to end; its exit status, or -1 when it ended by a signal or had to be
// killed because it outlived the limit (it is then reaped, so no zombie stays behind).
int waitForExit(pid_t process, std::chrono::seconds limit);

// The first top-level window whose caption is the game's ("Bay Courier") and that has a class
// (the game's window has one, its message boxes, captioned the same, have none), or 0.
Window findGameWindow(Display* display);

// The first top-level window on the screen (mapped) that is one of the game's message boxes: the
// game's caption and no class. 0 when none is shown.
Window findGameMessageBox(Display* display);

// Looks for the game's window every tenth of a second until it is there or the limit has passed;
// the window, or 0.
Window waitForGameWindow(Display* display, std::chrono::seconds limit);

// Sends the window what a window manager sends when the player closes it (WM_DELETE_WINDOW).
void sendClose(Display* display, Window window);
