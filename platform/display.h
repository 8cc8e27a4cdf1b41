// Display: the video system the window lives on, its full-screen modes and its usable area.
#pragma once

#include <string>

// How connecting to the display went.
enum class VideoStart {
    Started,
    // Neither DISPLAY nor WAYLAND_DISPLAY is set, and the only video system left draws nowhere.
    NoDisplay,
    // No display could be reached (or only a stand-in that draws nowhere, although a display
    // variable is set).
    Failed,
};

// Connects to the display and sets what the game wants of it for the whole run: no screen saver
// and no monitor power-down, no text-input composition. The video system's stand-ins that draw
// nowhere (its offscreen and dummy drivers) count as no display unless SDL_VIDEODRIVER asks for
// one by name: the game would otherwise run unseen at full speed. After anything but Started the
// video system is stopped again.
VideoStart startVideo();

// The displays the environment names, for saying which one could not be opened: the value of
// DISPLAY and of WAYLAND_DISPLAY, each that is set and not empty, followed by its variable in
// brackets and joined by " or " (":1 (DISPLAY) or wayland-0 (WAYLAND_DISPLAY)"); empty when
// neither is set.
std::string namedDisplays();

// Disconnects from the display; the desktop mode is back once the game window is gone.
void stopVideo();

// True when the display offers a full-screen mode of exactly width x height with at least 24
// colour bits in 32-bit pixels (what Windows calls a 32-bit mode).
bool fullscreenModeAvailable(int width, int height, int bits);

// The size of the first display's usable area: the desktop less its panels and docks, as the
// window system says (the whole desktop when it says nothing). False before startVideo.
bool usableDesktopSize(int& width, int& height);
