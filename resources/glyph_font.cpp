// Glyph fonts: FreeType rasterises every glyph once into a texture and a display list; text is list calls.
#include "resources/glyph_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <string>
#include <vector>

#include "platform/message_box.h"
#include "resources/font_face.h"

GlyphFont largeFont;
GlyphFont smallFont;

namespace {

int powerOfTwoAtLeast(int value) {
    int side = 1;
    while (side < value) side *= 2;
    return side;
}

// Uploads one coverage bitmap as glyph texture and compiles the list that draws it. The
// texture's row 0 is the bitmap's top row, so the quad maps t = 0 to its top edge.
void uploadGlyph(GLuint texture, GLuint list, const FT_BitmapGlyph glyph, int advance) {
    const FT_Bitmap& bitmap = glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    const int textureWidth = powerOfTwoAtLeast(width);
    const int textureHeight = powerOfTwoAtLeast(rows);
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

// Whether a glyph of width x rows pixels is larger than any real glyph: more than four ems
// either way (an em is size x 4/3 pixels at 96 dots per inch).
bool oversizedGlyph(long width, long rows, unsigned size) {
    const long limit = static_cast<long>(size) * 16 / 3;
    return width > limit || rows > limit;
}

// Rasterises code point c of face into its texture and list; null or the failure message.
const char* buildGlyph(FT_Face face, int c, unsigned size, GLuint listBase, const GLuint* textures) {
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
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        const FT_BitmapGlyph bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
        if (oversizedGlyph(static_cast<long>(bitmap->bitmap.width), static_cast<long>(bitmap->bitmap.rows), size)) {
            FT_Done_Glyph(glyph);
            return glyphSizeFailure;
        }
        uploadGlyph(textures[c], listBase + c, bitmap, advance);
    } else {
        FT_BitmapGlyphRec empty{};
        uploadGlyph(textures[c], listBase + c, &empty, advance);
    }
    FT_Done_Glyph(glyph);
    return nullptr;
}

}  // namespace

const char* createGlyphFont(GlyphFont& font, const char* path, unsigned size) {
    // Read through the one way in for files: nothing blocks on a pipe, and a refusal is logged.
    FontFace face;
    switch (openFontFace(face, path, size, true)) {
    case FontFaceResult::Opened: break;
    case FontFaceResult::FileFailed: return fontFileFailure;
    case FontFaceResult::LibraryFailed: return fontInitFailure;
    }

    font.glyphTextures = new GLuint[GlyphFont::glyphCount];
    font.listBase = glGenLists(GlyphFont::glyphCount);
    glGenTextures(GlyphFont::glyphCount, font.glyphTextures);
    const char* failure = nullptr;
    for (int c = 0; c < GlyphFont::glyphCount && !failure; ++c)
        failure = buildGlyph(face.face, c, size, font.listBase, font.glyphTextures);

    closeFontFace(face);
    if (failure) releaseGlyphFont(font);
    return failure;
}

void drawGlyphText(const GlyphFont& font, const char* text) {
    GLushort codes[longestDrawnText];
    const int count = mapTextToCodePoints(text, codes);

    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glListBase(font.listBase);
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
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    glScalef(1, -1, 1);
    drawGlyphText(font, text);
    glColor3f(1, 1, 1);
    glEnable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glPopMatrix();
}

void releaseGlyphFont(GlyphFont& font) {
    if (!font.glyphTextures) return;
    glDeleteLists(font.listBase, GlyphFont::glyphCount);
    glDeleteTextures(GlyphFont::glyphCount, font.glyphTextures);
    delete[] font.glyphTextures;
    font.glyphTextures = nullptr;
    font.listBase = 0;
}

bool createGameFonts() {
    const char* failure = createGlyphFont(largeFont, gameFontPath, largeFontSize);
    if (!failure) failure = createGlyphFont(smallFont, gameFontPath, smallFontSize);
    if (!failure) return true;
    messageBox(failure, "ERROR", MB_OK | MB_ICONSTOP);
    return false;
}
