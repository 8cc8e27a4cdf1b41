// Test support: the real game window on the (virtual) display, for tests that draw with OpenGL.
#pragma once

#include <cstdint>
#include <vector>

// Opens the game's 800 x 600 window through the platform layer, windowed, with a current OpenGL
// context and the program-wide OpenGL state the startup sequence sets. Opened once per process;
// later calls return the same result. False (and the test should fail) when there is no display.
bool openTestWindow();

// The game's overlay frame, as the HUD and the texts are drawn in: the modelview matrix reset and
// the scene's 800 x 600 overlay projection (origin top left, y down). Leaves the projection
// matrix as the current matrix.
void loadOverlayFrame();

// The back buffer's pixels after drawing: 800 x 600 RGB triples, bottom row first (glReadPixels).
std::vector<std::uint8_t> readBackBuffer();

// One pixel of the back buffer in overlay coordinates (origin top left, y down).
struct Rgb {
    int r, g, b;
};
Rgb pixelAt(const std::vector<std::uint8_t>& frame, int x, int y);
