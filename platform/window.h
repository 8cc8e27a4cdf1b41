// Window: the game's one window with its OpenGL rendering context.
#pragma once

#include "platform/messages.h"

using HGLRC = struct PlatformRenderingContext*;

// Loads the system's OpenGL library, which every OpenGL window and context draws through.
bool loadOpenGlLibrary();
void unloadOpenGlLibrary();

// Why createGameWindow failed: the display has no visual with the requested pixel format, or
// the window itself could not be made.
enum class WindowFault { none, pixelFormat, window };

// How the game window covers the screen.
enum class ScreenFill {
    // An ordinary window that the player may resize and maximise.
    Window,
    // Full screen in the display mode of the window's size.
    ModeChange,
    // Full screen at the desktop's own resolution, whatever size was asked for; no mode changes.
    Desktop,
};

// Creates the game window at the top-left corner of the display with a client area of width x
// height (Desktop: the whole display), for a double-buffered RGBA OpenGL compatibility context
// with a 16-bit depth buffer. Null on failure, with the fault.
HWND createGameWindow(const char* caption, int width, int height, ScreenFill fill, WindowFault& fault);

// Destroys the window; the display leaves its full-screen mode with it.
void destroyGameWindow(HWND window);

// Puts the desktop's display mode back while the window still exists.
void leaveFullscreen(HWND window);

// Shows the window and gives it the keyboard.
void showGameWindow(HWND window);

HGLRC createRenderingContext(HWND window);
// With a null window and context, releases the current context. False on failure.
bool makeContextCurrent(HWND window, HGLRC context);
void deleteRenderingContext(HGLRC context);

// Presents the back buffer of the window.
void swapBuffers(HWND window);

// Where the window is and what its client area measures, in display pixels; fullscreen in
// either full-screen fill.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};
WindowPlacement windowPlacement(HWND window);
