// Test support: FreeType measurements of game texts, following the text renderer's glyph layout.
#include "support/font_metrics.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include "resources/font_face.h"

// Loads one font file into tables indexed by code point, holding each glyph's advance and bitmap
// box, then sums those tables to find how far a text reaches and which pixels it covers. load has
// to succeed before measure or ink is called, as both only read the tables. Each walks the text
// byte by byte, maps the byte through rendererCodePoint and moves a pen by whole-pixel advances.
// The mapped letters end at 382 and other bytes at 255, so a result can index the tables without a
// range check.
int rendererCodePoint(unsigned char byte) {
    switch (byte) {
        case 138: return 352;  // Š
        case 141: return 356;  // Ť
        case 142: return 381;  // Ž
        case 154: return 353;  // š
        case 157: return 357;  // ť
        case 158: return 382;  // ž
        case 200: return 268;  // Č
        case 204: return 282;  // Ě
        case 207: return 270;  // Ď
        case 210: return 327;  // Ň
        case 216: return 344;  // Ř
        case 217: return 366;  // Ů
        case 232: return 269;  // č
        case 236: return 283;  // ě
        case 239: return 271;  // ď
        case 242: return 328;  // ň
        case 248: return 345;  // ř
        case 249: return 367;  // ů
        default: return byte;
    }
}

bool MeasuredFont::load(const std::string& path, unsigned size, std::string& error) {
    FT_Library library;
    if (FT_Init_FreeType(&library)) {
        error = "FT_Init_FreeType failed";
        return false;
    }
    FT_Face face;
    if (FT_New_Face(library, path.c_str(), 0, &face)) {
        FT_Done_FreeType(library);
        error = "cannot open the font " + path;
        return false;
    }
    setGameTextSize(face, size);
    bool ok = true;
    for (int c = 0; c < codePointCount && ok; ++c) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        // Index 0 is the font's missing-glyph image. It is still loaded and measured below, so
        // such a code point gets a box too.
        hasGlyph[c] = index != 0;
        FT_Glyph glyph;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) || FT_Get_Glyph(face->glyph, &glyph)) {
            error = "cannot load the glyph of code point " + std::to_string(c);
            ok = false;
            break;
        }
        // The advance is in 64ths of a pixel and the shift drops the fraction: 671 becomes 10.
        advance[c] = static_cast<int>(face->glyph->advance.x >> 6);
        // The last argument makes FreeType free the outline glyph once the bitmap replaces it. On
        // failure glyph is left as it was, so the one FT_Done_Glyph below fits both outcomes.
        if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            const FT_BitmapGlyph bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
            bitmapLeft[c] = bitmap->left;
            bitmapWidth[c] = static_cast<int>(bitmap->bitmap.width);
            bitmapRows[c] = static_cast<int>(bitmap->bitmap.rows);
            bitmapTop[c] = bitmap->top;
        } else {
            error = "cannot render the glyph of code point " + std::to_string(c);
            ok = false;
        }
        FT_Done_Glyph(glyph);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}

TextExtent MeasuredFont::measure(const std::string& text) const {
    TextExtent extent{0, 0};
    for (char ch : text) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        if (byte == '\n') continue;
        const int c = rendererCodePoint(byte);
        // Ink can pass the pen: with the pen at 10, a left bearing of 1 and a width of 8 it
        // reaches 19, even if the advance of 8 leaves the pen at 18.
        if (bitmapWidth[c] > 0 && extent.advance + bitmapLeft[c] + bitmapWidth[c] > extent.inkRight)
            extent.inkRight = extent.advance + bitmapLeft[c] + bitmapWidth[c];
        extent.advance += advance[c];
    }
    return extent;
}

TextInk MeasuredFont::ink(const std::string& text) const {
    TextInk box;
    int pen = 0;
    bool any = false;
    for (char ch : text) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        if (byte == '\n') continue;
        const int c = rendererCodePoint(byte);
        if (bitmapWidth[c] > 0 && bitmapRows[c] > 0) {
            const int left = pen + bitmapLeft[c], right = left + bitmapWidth[c];
            // bitmapTop counts upwards but rows count down, hence the sign: a top of 9 with 12
            // rows covers rows -9 to 2, so bottom is 3.
            const int top = -bitmapTop[c], bottom = top + bitmapRows[c];
            // The first inked glyph replaces the zero box, which would otherwise stretch the
            // result to the origin.
            if (!any) box = {left, right, top, bottom};
            box.left = std::min(box.left, left), box.right = std::max(box.right, right);
            box.top = std::min(box.top, top), box.bottom = std::max(box.bottom, bottom);
            any = true;
        }
        pen += advance[c];
    }
    return box;
}
