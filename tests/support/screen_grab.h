// Test support: the whole 800 x 600 screen of an X display as it shows it, and how much of a game
// picture it shows.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "resources/texture_loader.h"

struct Pixel {
    int r, g, b;
};

struct ScreenShot {
    std::vector<Pixel> pixels;  // 800 x 600, top row first; empty when the screen could not be read
    Pixel at(int x, int y) const { return pixels[std::size_t(y) * 800 + std::size_t(x)]; }
};

// The width x height pixels of the root window from (left, top), sampled to 800 x 600 (the pixel
// under each overlay unit's middle), so a game picture shown there at any size compares as the
// overlay; by default the top-left 800 x 600 pixels as they stand.
ScreenShot grabScreen(Display* display, int left = 0, int top = 0, int width = 800, int height = 600);

// Of the picture's opaque texels on a grid over the screen (a 1024 x 1024 picture drawn upright
// from the top-left corner at one texel a pixel, as the menu background is), the share the screen
// shows in their colour: near 1 while the picture is up. 0 for an empty screen or picture.
double shareShowing(const ScreenShot& screen, const BitmapImage& picture);
