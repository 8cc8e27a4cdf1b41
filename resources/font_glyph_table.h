// Font glyph tables: which characters a TrueType font has and how far each moves the pen, without drawing.
#pragma once

#include "resources/text_encoding.h"

// One font file at one size, measured as the text renderer lays it out (size points at 96 dots
// per inch, default load flags), for every code point a game text can produce.
struct GlyphTable {
    static const int glyphCount = highestTextCodePoint + 1;
    bool hasGlyph[glyphCount];  // the file has a glyph of its own, not the missing-glyph image
    int advance[glyphCount];    // the whole-pixel advance the renderer moves the pen by
};

// Fills table from the font file at path at size. False, with table untouched, when FreeType
// cannot open the file or load one of its glyphs. Needs no OpenGL context.
bool readGlyphTable(const char* path, unsigned size, GlyphTable& table);

// The width in pixels a Windows-1250 text takes when printed with that table's font: the sum of
// its glyphs' advances over at most longestDrawnText bytes, as the renderer draws it.
int textAdvance(const GlyphTable& table, const char* text);
