// Pixel checks: each drawing saving's frames against the frames drawn without it, in a window of a
// given size, over the checked views (the tour and the play drive).
#pragma once

#include <string>

// Runs this program again as a pixel-check child in a width x height window and returns what it
// printed: a line per saving (bit for bit, or within the level-of-detail bound), or a line saying
// the child failed.
std::string measurePixelChecks(const char* self, int width, int height);

// The pixel-check child itself (--pixel-check-child width height): prints the lines on stdout.
int runPixelCheckChild(int width, int height);
