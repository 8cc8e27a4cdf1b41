// PNG file: a canvas written as an RGBA PNG picture, for the files outside the game's own data
// (the desktop icon), which want real transparency rather than the colour key.
#pragma once

#include <string>
#include <vector>

#include "toolkit/canvas.h"

// Writes the canvas as an 8-bit RGBA PNG, picture row 0 (the canvas's last row) at the top;
// keyed pixels are fully transparent. False, after a message on standard error, when the file
// cannot be written.
bool writeCanvasPng(const Canvas& canvas, const std::string& path);

// The same with the solid pixels' opacity taken from coverage (0..1 per pixel, rows in picture
// coordinates as a Mask has them; width x height of the canvas): smooth outer edges. Keyed pixels
// stay fully transparent.
bool writeCanvasPng(const Canvas& canvas, const std::vector<float>& coverage, const std::string& path);
