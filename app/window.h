// Game window: opening and closing the 800 x 600 OpenGL window, and its viewport.
#pragma once

#include "platform/window.h"

// What openWindow acquired, each released by closeWindow only when it is set.
struct GameWindow {
    bool videoStarted = false;
    bool openGlLoaded = false;
    HWND window = nullptr;
    HGLRC renderingContext = nullptr;
};

extern GameWindow gameWindow;

// True while the display runs in the game's full-screen mode; set from openWindow's request.
extern bool fullscreen;

// The startup sequence openWindow runs once the context is current; runStartup unless a test
// that needs only the window's OpenGL state puts a lighter one here.
extern bool (*windowStartup)();

// Opens the window with a client area of width x height and a current OpenGL context, then runs
// the startup sequence. Full screen is always the 800 x 600 x 32 mode; when the display cannot
// give it, the player is asked whether to play in a window instead. False after a failure that
// has been reported in a message box and torn down.
bool openWindow(int width, int height, int bits, bool wantFullscreen);

// Releases whatever openWindow acquired, in reverse order, and restores the desktop mode.
void closeWindow();

// The viewport and a 60 degree perspective for a client area of the given size (height 0 counts as 1).
void resizeViewport(int width, int height);
