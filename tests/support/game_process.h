// Test support: the game executable as a separate process on an X display: waiting for it to
// end, finding its window and closing it as a window manager does.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <string>

#include <sys/types.h>

// Waits for the process to end; its exit status, or -1 when it ended by a signal or had to be
// killed because it outlived the limit (it is then reaped, so no zombie stays behind).
int waitForExit(pid_t process, std::chrono::seconds limit);

// The first top-level window whose caption is the game's ("Bay Courier"), or 0.
Window findGameWindow(Display* display);

// Looks for the game's window every tenth of a second until it is there or the limit has passed;
// the window, or 0.
Window waitForGameWindow(Display* display, std::chrono::seconds limit);

// The first top-level window that is a dialog (_NET_WM_WINDOW_TYPE_DIALOG, as a message box's
// window is), or 0; title receives its caption (_NET_WM_NAME).
Window findDialogWindow(Display* display, std::string& title);

// Sends the window what a window manager sends when the player closes it (WM_DELETE_WINDOW).
void sendClose(Display* display, Window window);
