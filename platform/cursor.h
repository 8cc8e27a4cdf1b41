// Cursor: the system mouse cursor's visibility and position.
#pragma once

// Windows' display counter: each call adds one (show) or takes one away (hide) and the cursor
// is visible while the counter is at least 0. It starts at 0. Returns the new counter.
int showCursor(bool show);

struct CursorPoint {
    int x = 0;
    int y = 0;
};

// The cursor position in the game window's client pixels (origin top left, y down), which are
// the 2D overlay's units in the 800 x 600 window, full screen or not. False when there is no window.
bool getCursorPos(CursorPoint& point);

// The cursor position in a frame of width x height units laid over the game window's picture
// area (origin top left, y down; see picture_area.h), whatever the client area measures in
// pixels: what the 2D overlay needs, since the viewport letterboxes the overlay into that area.
// Over a black bar the point lies outside 0..width-1 or 0..height-1. False when there is no window.
bool getCursorPosScaled(CursorPoint& point, int width, int height);
