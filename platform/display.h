// Display: the video system the window lives on and its full-screen modes.
#pragma once

// Connects to the display and sets what the game wants of it for the whole run: no screen saver
// and no monitor power-down, no text-input composition. False when there is no display.
bool startVideo();

// Disconnects from the display; the desktop mode is back once the game window is gone.
void stopVideo();

// True when the display offers a full-screen mode of exactly width x height with at least 24
// colour bits in 32-bit pixels (what Windows calls a 32-bit mode).
bool fullscreenModeAvailable(int width, int height, int bits);
