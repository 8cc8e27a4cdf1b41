// Glyph fonts: a TrueType font rasterised once into one texture and one display list per character.
#pragma once

#include <GL/gl.h>

#include "resources/font_sizes.h"
#include "resources/text_encoding.h"

// One font at one size. Code point c is drawn by display list listBase + c with texture
// glyphTextures[c]; every code point from 0 to highestTextCodePoint has both, using the font's
// missing-glyph image where the file has no glyph of its own.
struct GlyphFont {
    static const int glyphCount = highestTextCodePoint + 1;
    GLuint* glyphTextures = nullptr;  // glyphCount names, owned; null while the font is not built
    GLuint listBase = 0;
};

// The game's two fonts, built at startup from the game's font file.
extern GlyphFont largeFont;  // size largeFontSize
extern GlyphFont smallFont;  // size smallFontSize

// The game's font file, relative to the run folder.
constexpr const char* gameFontPath = "data/fonts/font.ttf";

// The fixed failure messages of createGlyphFont.
constexpr const char* fontInitFailure = "FT_Init_FreeType failed";
constexpr const char* fontFileFailure = "FT_New_Face failed (there is probably a problem with your font file)";
constexpr const char* glyphLoadFailure = "FT_Load_Glyph failed";
constexpr const char* glyphImageFailure = "FT_Get_Glyph failed";
constexpr const char* glyphSizeFailure =
    "A glyph is larger than four ems (there is probably a problem with your font file)";

// Builds font from the TrueType file at path at size points and fontDotsPerInch (an em of
// size x 4/3 pixels). Needs a current OpenGL context. Each glyph texture is the glyph's coverage
// as luminance and alpha, padded with zero to power-of-two sides, with linear filters; each list
// binds it, draws its quad with the pen on the baseline (y up, one unit a pixel) and moves the
// pen by the whole-pixel advance. Every texture clamps to its edge, so a quad drawn larger than
// its texels never samples the opposite edge's. The file is read through readRegularFile: one that is missing,
// not a regular file or over fontFileCap gives fontFileFailure (a refusal with a log line "Font
// <path> refused: ..."). A glyph wider or taller than four ems (size x 16/3 pixels: 128 at 24,
// 85 at 16), as a font with a damaged scale has, gives glyphSizeFailure before it is rendered.
// Returns null when the font is built, else one of the five failure messages above; a failed
// build leaves font unbuilt and nothing of it allocated.
// Leaves the last glyph's texture bound.
const char* createGlyphFont(GlyphFont& font, const char* path, unsigned size);

// Draws text (Windows-1250, at most longestDrawnText bytes; the rest is not drawn) from the
// origin of the current matrix along its baseline, glyphs upright in a y-up frame, no kerning.
// Line feeds draw nothing and do not move the pen. Leaves lighting and the depth test off, 2D
// texturing and blending on with (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA), glListBase set to the
// font's lists, and the current matrix moved along the baseline by the drawn advances.
void drawGlyphText(const GlyphFont& font, const char* text);

// Prints one line of text literally (not a format string) with its baseline starting at (x, y)
// in the 800 x 600 overlay frame (origin top left, y down), in the colour (red, green, blue).
// The current matrix is restored. Leaves lighting and the depth test off, 2D texturing on,
// blending off, the alpha test on and the colour white.
void printText(const char* text, const GlyphFont& font, int x, int y, float red, float green, float blue);

// Deletes the font's lists and textures and frees its texture-name array; a font never built is
// left alone. The game keeps its fonts to the end and never calls it.
void releaseGlyphFont(GlyphFont& font);

// Builds largeFont and then smallFont from gameFontPath. When FreeType cannot read the font, the
// player sees a box titled "ERROR" with the failure message, and the result is false, which ends
// the startup.
bool createGameFonts();
