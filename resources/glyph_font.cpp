// Glyph fonts: FreeType rasterises every glyph into a texture and a display list, for the picture
// area's scale; text is list calls.
#include "resources/glyph_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_GLYPH_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/diagnostic_log.h"
#include "platform/message_box.h"
#include "resources/font_face.h"

GlyphFont largeFont;
GlyphFont smallFont;

namespace {

// The game font's face, kept open from createGameFonts on for rasterising the fonts again.
FontFace gameFace;
// The scale of the picture area the game's text is drawn into.
TextRasterScale gameTextScale;

// The range of raster scales, beyond which glyphs are drawn stretched from its ends.
constexpr float smallestRasterScale = 0.125f;
constexpr float largestRasterScale = 8.0f;

int powerOfTwoAtLeast(int value) {
    int side = 1;
    while (side < value) side *= 2;
    return side;
}

bool unitScale(TextRasterScale scale) { return scale.x == 1 && scale.y == 1; }

// Uploads one coverage bitmap, its row 0 the glyph's top row, into texture padded with zero to
// power-of-two sides; returns those sides.
void uploadCoverage(GLuint texture, const FT_Bitmap& bitmap, int& textureWidth, int& textureHeight) {
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    textureWidth = powerOfTwoAtLeast(width);
    textureHeight = powerOfTwoAtLeast(rows);
    std::vector<GLubyte> texels(static_cast<size_t>(textureWidth) * textureHeight * 2, 0);
    for (int j = 0; j < rows; ++j) {
        const unsigned char* row = bitmap.buffer + j * bitmap.pitch;
        for (int i = 0; i < width; ++i) {
            GLubyte* texel = &texels[(static_cast<size_t>(j) * textureWidth + i) * 2];
            texel[0] = row[i];
            texel[1] = row[i];
        }
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // A glyph's texture holds that glyph alone: a sample past its edge, as a magnified or moved
    // quad takes, must find the edge's own texels and never those of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Glyph rows are two bytes a texel and may be any width, so rows are not padded.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                 texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

// The 800 x 600 glyph: its texture is its bitmap and its list draws the bitmap's box, so at
// 800 x 600 every texel lands on one pixel.
void uploadGlyph(GLuint texture, GLuint list, const FT_BitmapGlyph glyph, int advance) {
    int textureWidth = 1, textureHeight = 1;
    uploadCoverage(texture, glyph->bitmap, textureWidth, textureHeight);
    const int width = static_cast<int>(glyph->bitmap.width);
    const int rows = static_cast<int>(glyph->bitmap.rows);
    const float s = static_cast<float>(width) / textureWidth;
    const float t = static_cast<float>(rows) / textureHeight;
    glNewList(list, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPushMatrix();
    glTranslatef(static_cast<float>(glyph->left), 0, 0);
    glTranslatef(0, static_cast<float>(glyph->top - rows), 0);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, static_cast<float>(rows));
    glTexCoord2f(0, t);
    glVertex2f(0, 0);
    glTexCoord2f(s, t);
    glVertex2f(static_cast<float>(width), 0);
    glTexCoord2f(s, 0);
    glVertex2f(static_cast<float>(width), static_cast<float>(rows));
    glEnd();
    glPopMatrix();
    glTranslatef(static_cast<float>(advance), 0, 0);
    glEndList();
}

// A glyph rendered at another scale: glyph's bitmap is in pixels of the area, placed from the
// pen moved right by phase pixels. The list works in overlay units, so the quad is the bitmap's
// box divided by the scale, and the pen still moves by the 800 x 600 advance.
void uploadScaledGlyph(GLuint texture, GLuint list, const FT_BitmapGlyph glyph, int advance, float phase,
                       TextRasterScale scale) {
    int textureWidth = 1, textureHeight = 1;
    uploadCoverage(texture, glyph->bitmap, textureWidth, textureHeight);
    const int width = static_cast<int>(glyph->bitmap.width);
    const int rows = static_cast<int>(glyph->bitmap.rows);
    const float s = static_cast<float>(width) / textureWidth;
    const float t = static_cast<float>(rows) / textureHeight;
    const float left = glyph->left / scale.x, right = (glyph->left + width) / scale.x;
    const float top = glyph->top / scale.y, bottom = (glyph->top - rows) / scale.y;
    glNewList(list, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPushMatrix();
    glTranslatef(phase / scale.x, 0, 0);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(left, top);
    glTexCoord2f(0, t);
    glVertex2f(left, bottom);
    glTexCoord2f(s, t);
    glVertex2f(right, bottom);
    glTexCoord2f(s, 0);
    glVertex2f(right, top);
    glEnd();
    glPopMatrix();
    glTranslatef(static_cast<float>(advance), 0, 0);
    glEndList();
}

// Whether a glyph of width x rows pixels is larger than any real glyph: more than four ems
// either way (an em is size x 4/3 pixels at fontDotsPerInch), magnified by factor.
bool oversizedGlyph(long width, long rows, unsigned size, float factor = 1) {
    const long limit = static_cast<long>(std::ceil(static_cast<long>(size) * 16 / 3 * factor));
    return width > limit || rows > limit;
}

// The x, in 26.6 pixels, that a magnified glyph puts on a pixel boundary: the left edge of its
// leftmost stem (a straight vertical side at least a third of the glyph's height), which is
// what the eye reads as the letter's edge; a glyph without one, its leftmost ink.
FT_Pos gridEdge(const FT_Outline& outline) {
    FT_BBox box;
    FT_Outline_Get_BBox(const_cast<FT_Outline*>(&outline), &box);
    const FT_Pos stemLength = (box.yMax - box.yMin) / 3;
    bool found = false;
    FT_Pos edge = box.xMin;
    int first = 0;
    for (int contour = 0; contour < outline.n_contours; ++contour) {
        const int last = outline.contours[contour];
        for (int i = first; i <= last; ++i) {
            const int j = i == last ? first : i + 1;
            const FT_Vector a = outline.points[i], b = outline.points[j];
            const bool straight = FT_CURVE_TAG(outline.tags[i]) == FT_CURVE_TAG_ON &&
                                  FT_CURVE_TAG(outline.tags[j]) == FT_CURVE_TAG_ON;
            if (!straight || a.x != b.x || std::labs(a.y - b.y) < stemLength || stemLength <= 0) continue;
            if (!found || a.x < edge) edge = a.x;
            found = true;
        }
        first = last + 1;
    }
    return edge;
}

// Rasterises code point c of face (set to size) into its texture and list for scale, and
// records its advance and phase; null or the failure message.
const char* buildGlyph(FT_Face face, int c, unsigned size, TextRasterScale scale, GlyphFont& font) {
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT)) return glyphLoadFailure;
    // Measured before it is rendered: a font with a damaged scale would otherwise render
    // hundreds of bitmaps of thousands of pixels a side.
    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    if (oversizedGlyph((metrics.width + 63) / 64, (metrics.height + 63) / 64, size)) return glyphSizeFailure;
    FT_Glyph glyph;
    if (FT_Get_Glyph(face->glyph, &glyph)) return glyphImageFailure;
    // A glyph that cannot be rendered draws as nothing but keeps its advance.
    const int advance = static_cast<int>(face->glyph->advance.x >> 6);
    font.advance[c] = advance;
    font.pixelPhase[c] = 0;
    // A glyph the file holds only as a bitmap keeps its 800 x 600 bitmap, drawn stretched.
    const bool magnified = !unitScale(scale) && glyph->format == FT_GLYPH_FORMAT_OUTLINE;
    if (magnified) {
        // The 800 x 600 glyph's hinted outline, magnified, so the glyph keeps its shape and place
        // at every size; then moved left by under a pixel so that its edge lies on the grid.
        FT_Matrix magnify = {static_cast<FT_Fixed>(std::lround(scale.x * 65536)), 0, 0,
                             static_cast<FT_Fixed>(std::lround(scale.y * 65536))};
        const FT_Pos edge = FT_MulFix(gridEdge(reinterpret_cast<FT_OutlineGlyph>(glyph)->outline), magnify.xx);
        FT_Vector onGrid = {-(edge & 63), 0};
        FT_Glyph_Transform(glyph, &magnify, &onGrid);
        font.pixelPhase[c] = static_cast<float>(edge & 63) / 64;
    }
    const float factor = magnified ? std::max(scale.x, scale.y) : 1;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        const FT_BitmapGlyph bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
        if (oversizedGlyph(static_cast<long>(bitmap->bitmap.width), static_cast<long>(bitmap->bitmap.rows), size,
                           factor)) {
            FT_Done_Glyph(glyph);
            return glyphSizeFailure;
        }
        if (magnified)
            uploadScaledGlyph(font.glyphTextures[c], font.listBase + c, bitmap, advance, font.pixelPhase[c], scale);
        else
            uploadGlyph(font.glyphTextures[c], font.listBase + c, bitmap, advance);
    } else {
        FT_BitmapGlyphRec empty{};
        uploadGlyph(font.glyphTextures[c], font.listBase + c, &empty, advance);
    }
    FT_Done_Glyph(glyph);
    return nullptr;
}

// Rasterises every glyph of face (set to size) into font's own names for scale.
const char* rasteriseGlyphs(GlyphFont& font, FT_Face face, unsigned size, TextRasterScale scale) {
    font.scale = scale;
    const char* failure = nullptr;
    for (int c = 0; c < GlyphFont::glyphCount && !failure; ++c) failure = buildGlyph(face, c, size, scale, font);
    return failure;
}

// Makes font's names and rasterises it from an open face; a failure leaves nothing allocated.
const char* buildGlyphFont(GlyphFont& font, FT_Face face, unsigned size, TextRasterScale scale) {
    font.glyphTextures = new GLuint[GlyphFont::glyphCount];
    font.listBase = glGenLists(GlyphFont::glyphCount);
    glGenTextures(GlyphFont::glyphCount, font.glyphTextures);
    const char* failure = rasteriseGlyphs(font, face, size, scale);
    if (failure) releaseGlyphFont(font);
    return failure;
}

const char* openFailure(FontFaceResult result) {
    switch (result) {
    case FontFaceResult::Opened: break;
    case FontFaceResult::FileFailed: return fontFileFailure;
    case FontFaceResult::LibraryFailed: return fontInitFailure;
    }
    return nullptr;
}

// Sets the state every drawn glyph needs.
void setGlyphState(const GlyphFont& font) {
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glListBase(font.listBase);
}

// The nearest whole pixel, for a value in pixels.
float nearestPixel(float pixels) { return std::floor(pixels + 0.5f); }

// Draws a line of a font made for another scale than 1 x 1, glyph by glyph: the pen steps by the
// 800 x 600 advances and each glyph goes to the pixel nearest its exact place, so its texels
// fall on whole pixels and the filter passes them through unblurred. The pixels of the area lie
// at multiples of 1 / scale in the overlay, whatever the area's offset in the window.
void drawOnPixelGrid(const GlyphFont& font, const char* text, int x, int y) {
    GLushort codes[longestDrawnText];
    const int count = mapTextToCodePoints(text, codes);
    setGlyphState(font);
    const TextRasterScale scale = font.scale;
    const float baseline = nearestPixel(y * scale.y) / scale.y;
    int pen = x;
    for (int i = 0; i < count; ++i) {
        const GLushort c = codes[i];
        if (c == '\n') continue;
        const float grid = nearestPixel(pen * scale.x + font.pixelPhase[c]);
        glPushMatrix();
        // The list moves on by the phase itself, to the grid point.
        glTranslatef((grid - font.pixelPhase[c]) / scale.x, baseline, 0);
        glScalef(1, -1, 1);
        glCallList(font.listBase + c);
        glPopMatrix();
        pen += font.advance[c];
    }
}

}  // namespace

bool sameRasterScale(TextRasterScale a, TextRasterScale b) { return a.x == b.x && a.y == b.y; }

TextRasterScale textRasterScale(int areaWidth, int areaHeight) {
    TextRasterScale scale;
    scale.x = std::min(std::max(areaWidth / 800.0f, smallestRasterScale), largestRasterScale);
    scale.y = std::min(std::max(areaHeight / 600.0f, smallestRasterScale), largestRasterScale);
    return scale;
}

const char* createGlyphFont(GlyphFont& font, const char* path, unsigned size, TextRasterScale scale) {
    // Read through the one way in for files: nothing blocks on a pipe, and a refusal is logged.
    FontFace face;
    if (const char* failure = openFailure(openFontFace(face, path, size, true))) return failure;
    return buildGlyphFont(font, face.face, size, scale);
}

void drawGlyphText(const GlyphFont& font, const char* text) {
    GLushort codes[longestDrawnText];
    const int count = mapTextToCodePoints(text, codes);
    setGlyphState(font);
    // Each line continues where the previous one ended: a line feed only splits the calls.
    int lineStart = 0;
    for (int i = 0; i <= count; ++i) {
        if (i < count && codes[i] != '\n') continue;
        if (i > lineStart) glCallLists(i - lineStart, GL_UNSIGNED_SHORT, codes + lineStart);
        lineStart = i + 1;
    }
}

void printText(const char* text, const GlyphFont& font, int x, int y, float red, float green, float blue) {
    glPushMatrix();
    // Glyph texels carry their coverage as alpha, which the program's alpha test would discard.
    glDisable(GL_ALPHA_TEST);
    glColor3f(red, green, blue);
    if (unitScale(font.scale)) {
        glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
        glScalef(1, -1, 1);
        drawGlyphText(font, text);
    } else {
        drawOnPixelGrid(font, text, x, y);
    }
    glColor3f(1, 1, 1);
    glEnable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glPopMatrix();
}

int printedWidth(const GlyphFont& font, const char* text) {
    GLushort codes[longestDrawnText];
    const int count = mapTextToCodePoints(text, codes);
    int width = 0;
    for (int i = 0; i < count; ++i)
        if (codes[i] != '\n') width += font.advance[codes[i]];
    return width;
}

void releaseGlyphFont(GlyphFont& font) {
    if (!font.glyphTextures) return;
    glDeleteLists(font.listBase, GlyphFont::glyphCount);
    glDeleteTextures(GlyphFont::glyphCount, font.glyphTextures);
    delete[] font.glyphTextures;
    font.glyphTextures = nullptr;
    font.listBase = 0;
}

void setGameTextArea(int areaWidth, int areaHeight) { gameTextScale = textRasterScale(areaWidth, areaHeight); }

bool createGameFonts() {
    const char* failure = openFailure(openFontFace(gameFace, gameFontPath, largeFontSize, true));
    if (!failure) failure = buildGlyphFont(largeFont, gameFace.face, largeFontSize, gameTextScale);
    if (!failure) {
        setGameTextSize(gameFace.face, smallFontSize);
        failure = buildGlyphFont(smallFont, gameFace.face, smallFontSize, gameTextScale);
    }
    if (!failure) return true;
    releaseGlyphFont(largeFont);
    closeFontFace(gameFace);
    messageBox(failure, "ERROR", MB_OK | MB_ICONSTOP);
    return false;
}

bool refreshGameFonts() {
    if (!gameFace.face || !largeFont.glyphTextures || !smallFont.glyphTextures) return false;
    if (sameRasterScale(largeFont.scale, gameTextScale) && sameRasterScale(smallFont.scale, gameTextScale))
        return false;
    const TextRasterScale previous = largeFont.scale;
    const auto rasteriseBoth = [](TextRasterScale scale) {
        setGameTextSize(gameFace.face, largeFontSize);
        const char* failure = rasteriseGlyphs(largeFont, gameFace.face, largeFontSize, scale);
        setGameTextSize(gameFace.face, smallFontSize);
        if (!failure) failure = rasteriseGlyphs(smallFont, gameFace.face, smallFontSize, scale);
        return failure;
    };
    if (const char* failure = rasteriseBoth(gameTextScale)) {
        // The fonts were whole at their scale before; they are made whole there again.
        diagnosticLog << "Fonts for a picture scale of " << gameTextScale.x << " x " << gameTextScale.y
                      << " failed: " << failure << std::endl;
        rasteriseBoth(previous);
    }
    return true;
}
