// Pixel checks: each drawing saving's frames against the frames drawn without it, in a window of a
// given size, over the checked views (the tour and the play drive).
#pragma once

#include <string>
#include <vector>

#include "models/pool_arrays.h"

// Runs this program again as a pixel-check child in a width x height window with the drawing
// switches given and returns what it printed: a line per saving (bit for bit, or within the
// level-of-detail bound), or a line saying the child failed.
std::string measurePixelChecks(const char* self, const std::vector<std::string>& switches, int width, int height);

// The pixel-check child itself (--pixel-check-child width height [switches]), with the drawing
// switches already applied and the pool bound the way arrays says: the flushes as set against
// none, and the level of detail as set against the exact drawing, each with the rest as set.
// Prints the lines on stdout.
int runPixelCheckChild(int width, int height, PoolArrays arrays);
