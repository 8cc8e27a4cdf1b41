// Game window: opening and closing the OpenGL window, full screen or in a window, and its viewport.
#pragma once

#include "app/settings.h"
#include "platform/window.h"

// What openWindow acquired, each released by closeWindow only when it is set.
struct GameWindow {
    bool videoStarted = false;
    bool openGlLoaded = false;
    HWND window = nullptr;
    HGLRC renderingContext = nullptr;
};

extern GameWindow gameWindow;

// True while the game runs full screen (in its own mode or on the desktop); set from openWindow's request.
extern bool fullscreen;

// The startup sequence openWindow runs once the context is current; runStartup unless a test
// that needs only the window's OpenGL state puts a lighter one here.
extern bool (*windowStartup)();

// Width and height that ask openWindow for the largest of the game's window sizes (800 x 600,
// 1200 x 900, 1600 x 1200) that fits the desktop's usable area.
constexpr int fitDesktop = 0;

// The largest of the game's window sizes that fits a usable desktop area of the given size;
// 800 x 600 when none does.
void windowSizeFitting(int usableWidth, int usableHeight, int& width, int& height);

// Opens the window with a client area of width x height (fitDesktop: see above) and a current
// OpenGL context, then runs the startup sequence. The window can be resized and maximised; the
// picture keeps its 4:3 shape inside it (resizeViewport). Full screen is, by kind, the 800 x 600
// x 32 mode, whatever the arguments ask for, or the desktop at its own resolution. When the
// display cannot give the mode, the player is asked whether to play in an 800 x 600 window
// instead; a question that cannot be shown counts as Yes, and the question and that answer are
// written to standard error. A stop signal that ends the question (see platform/stop_signals.h)
// gives false with nothing more shown. Without any display the game says so on standard error,
// not in a box; a display that is named but cannot be reached is named on standard error, before
// the box "Failed To Register The Window Class.". False after a failure that has been reported
// and torn down.
bool openWindow(int width, int height, int bits, bool wantFullscreen, FullscreenKind kind = FullscreenKind::Mode);

// Releases whatever openWindow acquired, in reverse order, and restores the desktop mode.
void closeWindow();

// For a client area of the given size: the viewport on its picture area (the largest centred 4:3
// rectangle, see platform/picture_area.h; the frame's clear leaves the rest black) and a 60
// degree perspective of that area's aspect. The 3D view and the 800 x 600 overlay are both drawn
// into that area at its own resolution, and the area's size is recorded for the game's fonts
// (setGameTextArea), which the next frame rasterises for it. A size of 0 counts as 1.
void resizeViewport(int width, int height);
