// Test support: widths of game texts measured with the real font, laid out as the text renderer lays them.
#pragma once

#include <string>

// The code point the text renderer draws for one byte of a Windows-1250 game text: the Czech
// letters outside Latin-1 are mapped, every other byte stands for the code point of its value.
int rendererCodePoint(unsigned char byte);

// How far a line reaches to the right of its start x, in pixels.
struct TextExtent {
    int advance;    // the pen after the last glyph: the sum of whole-pixel advances
    int inkRight;   // the right edge of the rightmost glyph bitmap (0 for a blank line)
    int right() const { return advance > inkRight ? advance : inkRight; }
};

struct TextInk {
    int left = 0, right = 0;  // columns, the right one past the last
    int top = 0, bottom = 0;  // rows, negative above the baseline; the bottom one past the last
    bool empty() const { return left >= right; }
};

// One font file at one size, rasterised the way the renderer builds largeFont and smallFont at
// 800 x 600: at the game's text size (setGameTextSize), default load flags, normal rendering,
// every code point from 0 to 382.
struct MeasuredFont {
    static const int codePointCount = 383;
    int advance[codePointCount];      // FreeType's advance shifted right by 6 bits
    int bitmapLeft[codePointCount];
    int bitmapWidth[codePointCount];
    int bitmapRows[codePointCount];
    int bitmapTop[codePointCount];    // rows above the baseline
    bool hasGlyph[codePointCount];    // the font file has its own glyph (not the missing-glyph image)

    // False, with the reason in error, when FreeType cannot open the file or render a glyph.
    bool load(const std::string& path, unsigned size, std::string& error);
    // The extent of a Windows-1250 text printed from x = 0. Line feeds draw nothing and do not move
    // the pen, as in the renderer.
    TextExtent measure(const std::string& text) const;
    // The box the text's glyph bitmaps cover when printed with its baseline start at (0, 0), in the
    // screen's pixels (y down): columns left to right - 1, rows top to bottom - 1. Empty (left ==
    // right) for a text with no ink.
    TextInk ink(const std::string& text) const;
};
