// Content generator, picture text: the game's font rendered with FreeType into picture masks.
#pragma once

#include <string>
#include <vector>

#include "toolkit/shapes.h"

// Where the game's font comes from: Debian's Liberation Sans Narrow (package fonts-liberation).
// Its narrow letters keep the texts the game prints at fixed places inside the screen and their
// panels (the timer at x 750, the debug lines in their 195-unit panel), and it has every
// Windows-1250 letter. The font step copies it to data/fonts/font.ttf and the pictures letter
// their text with the same face.
constexpr const char* gameFontSource = "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf";
constexpr const char* gameFontPackage = "fonts-liberation";
// The font's licence as the package states it: its copyright file, which grants the font under
// the GNU GPL version 2 with a font exception, and that licence's text, which Debian keeps apart.
// The font step writes both, in this order, into data/fonts/LICENSE beside the font.
constexpr const char* gameFontCopyright = "/usr/share/doc/fonts-liberation/copyright";
constexpr const char* gameFontLicenceText = "/usr/share/common-licenses/GPL-2";

// Code points of a Windows-1250 game text, mapped as the game's text renderer maps them.
std::vector<unsigned> codePointsOfGameText(const std::string& text);

// The horizontal extent and the ink box of a line, in pixels from the pen start and baseline
// (y down: top is negative above the baseline).
struct TextExtent {
    float advance = 0;
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Opens the font once per process; false (after a message) when FreeType cannot read it.
bool openPictureFont(const std::string& path);

// A line as the game draws it with printText at one of its text sizes (largeFontSize or
// smallFontSize, resources/font_sizes.h), at the game's own scale for it (setGameTextSize):
// whole-pixel advances, no kerning.
TextExtent measureGameText(const std::string& windows1250, unsigned size);

// Lettering for pictures. pixelSize is the em in pixels; embolden thickens the strokes by that
// many pixels; tracking adds space between letters. The pen starts at (x, baseline).
struct Lettering {
    float pixelSize = 24;
    float embolden = 0;
    float tracking = 0;
};
float letteringWidth(const std::string& ascii, const Lettering& style);
void drawLettering(Mask& mask, const std::string& ascii, float x, float baseline, const Lettering& style);
// Centred on cx.
void drawLetteringCentred(Mask& mask, const std::string& ascii, float cx, float baseline, const Lettering& style);
// Letters set along a circle around (cx, cy), centred on the top (onTop) or on the bottom, each
// letter upright to the reader: on top the baseline lies on the circle, at the bottom the cap line.
void drawLetteringOnArc(Mask& mask, const std::string& ascii, float cx, float cy, float radius, bool onTop,
                        const Lettering& style);
