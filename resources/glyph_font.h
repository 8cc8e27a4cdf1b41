// Glyph fonts: a TrueType font rasterised into one texture and one display list per character.
#pragma once

#include <GL/gl.h>

#include "resources/font_sizes.h"
#include "resources/text_encoding.h"

// The scale of the picture area a font's glyphs are rasterised for: the area's width / 800 and
// its height / 600, the pixels of the window per unit of the 800 x 600 overlay. 1 x 1 is the
// 800 x 600 picture itself.
struct TextRasterScale {
    float x = 1;
    float y = 1;
};

// Whether two scales are the same, so fonts made for one serve the other as they stand.
bool sameRasterScale(TextRasterScale a, TextRasterScale b);

// The raster scale of a picture area of width x height pixels, each factor kept within 1/8 and
// 8 (beyond those the glyphs are drawn stretched from the nearest of them).
TextRasterScale textRasterScale(int areaWidth, int areaHeight);

// One font at one size. Code point c is drawn by display list listBase + c with texture
// glyphTextures[c]; every code point from 0 to highestTextCodePoint has both, using the font's
// missing-glyph image where the file has no glyph of its own.
struct GlyphFont {
    static const int glyphCount = highestTextCodePoint + 1;
    GLuint* glyphTextures = nullptr;  // glyphCount names, owned; null while the font is not built
    GLuint listBase = 0;
    // The scale the textures and lists were rasterised for.
    TextRasterScale scale;
    // Each glyph's whole-pixel advance at 800 x 600: the pen's step in overlay units at every scale.
    int advance[glyphCount] = {};
    // At a scale other than 1 x 1, how far right of the pen's whole pixels, in pixels of the area,
    // the glyph's texel grid lies (0 to 1): printText puts the pen's place plus that on a pixel.
    float pixelPhase[glyphCount] = {};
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

// Builds font from the TrueType file at path at size points and fontDotsPerInch (an em of size x
// 4/3 pixels), rasterised for scale. Needs a current OpenGL context. Each glyph's outline, hinting,
// advance and place are those of that size at 800 x 600, whatever the scale; its list binds its
// texture, draws its quad with the pen on the baseline (y up, one unit an 800 x 600 pixel) and
// moves the pen by the whole-pixel advance. Every texture has linear filters and clamps to its
// edge, so no texel of the opposite edge is ever sampled.
// - At 1 x 1 each texture is the glyph's coverage bitmap as luminance and alpha, padded with zero
//   to power-of-two sides, and its quad is that bitmap's box.
// - At another scale each texture is the same glyph magnified by the scale and rendered at it,
//   one texel a pixel of the picture area, with the left edge of its leftmost stem (its leftmost
//   ink when it has none) on a texel boundary; its quad shows those texels one to a pixel and lies
//   within a pixel of the 800 x 600 bitmap's box magnified. (A glyph the file holds only as a
//   bitmap keeps its 800 x 600 texture and quad.)
// The file is read through readRegularFile: one that is missing, not a regular file or over
// fontFileCap gives fontFileFailure (a refusal with a log line "Font <path> refused: ..."). A
// glyph wider or taller than four ems at 800 x 600 (size x 16/3 pixels: 128 at 24, 85 at 16), as a
// font with a damaged scale has, gives glyphSizeFailure before it is rendered. Returns null when
// the font is built, else one of the five failure messages above; a failed build leaves font
// unbuilt and nothing of it allocated.
// Leaves the last glyph's texture bound.
const char* createGlyphFont(GlyphFont& font, const char* path, unsigned size, TextRasterScale scale = {});

// Draws text (Windows-1250, at most longestDrawnText bytes; the rest is not drawn) from the
// origin of the current matrix along its baseline, glyphs upright in a y-up frame, no kerning.
// Line feeds draw nothing and do not move the pen. Leaves lighting and the depth test off, 2D
// texturing and blending on with (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA), glListBase set to the
// font's lists, and the current matrix moved along the baseline by the drawn advances.
void drawGlyphText(const GlyphFont& font, const char* text);

// Prints one line of text literally (not a format string) with its baseline starting at (x, y)
// in the 800 x 600 overlay frame (origin top left, y down), in the colour (red, green, blue). The
// pen steps by the 800 x 600 advances at every scale. A font rasterised at another scale than 1 x
// 1 is drawn on the pixel grid of a picture area of that scale: the baseline on a pixel boundary
// and each glyph's texels on whole pixels, so the filter passes them through unblurred; each
// moves by at most half a pixel from its exact place for it.
// The current matrix is restored. Leaves lighting and the depth test off, 2D texturing on,
// blending off, the alpha test on and the colour white.
void printText(const char* text, const GlyphFont& font, int x, int y, float red, float green, float blue);

// The width in overlay units of a line printed with font: the sum of its glyphs' advances over at
// most longestDrawnText bytes (line feeds add nothing).
int printedWidth(const GlyphFont& font, const char* text);

// Deletes the font's lists and textures and frees its texture-name array; a font never built is
// left alone. The game keeps its fonts to the end and never calls it.
void releaseGlyphFont(GlyphFont& font);

// Records the size in pixels of the picture area the game's text is drawn into (resizeViewport
// calls it); until then it is 800 x 600.
void setGameTextArea(int areaWidth, int areaHeight);

// Builds largeFont and then smallFont from gameFontPath, rasterised for the recorded area, and
// keeps the font's face open so refreshGameFonts can rasterise them again without reading the
// file again. When FreeType cannot read the font, the player sees a box titled "ERROR" with the
// failure message, and the result is false, which ends the startup.
bool createGameFonts();

// When the recorded area's raster scale differs from the one the game's fonts were made for,
// rasterises both again for it, into their own texture names and lists: no name is made or
// freed and no texture slot is taken, and advances and places stay as they were. Called once a
// frame; a resize's many size changes between two frames cost one rebuild. True when the fonts
// were made again; false when there was nothing to do (no fonts, or the same scale). Should a
// glyph fail to render at the new scale, both fonts are made again at the scale they had.
bool refreshGameFonts();
