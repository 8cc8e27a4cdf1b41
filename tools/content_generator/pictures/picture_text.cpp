// Content generator, picture text: the game's font rendered with FreeType into picture masks.
#include "pictures/picture_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "resources/font_face.h"

namespace {

// Turns strings into coverage masks or ink extents through one FreeType face that the functions
// here share. openPictureFont has to succeed before anything is measured or drawn. Picture
// lettering goes through renderGlyph, which copies each glyph out of the face's single slot;
// drawLettering then blits it upright and drawLetteringOnArc resamples it turned. measureGameText
// takes its own path, with default hinting and whole-pixel advances. Both paths set the face's
// size before loading, because either may have left a different one behind.
FT_Library library = nullptr;
FT_Face face = nullptr;

// One rendered glyph: its coverage rows and where they stand against the pen.
struct GlyphImage {
    // left runs from the pen to the first column; top counts upwards from the baseline to row 0.
    int width = 0, rows = 0, left = 0, top = 0;
    float advance = 0;
    std::vector<unsigned char> pixels;
};

GlyphImage renderGlyph(unsigned codePoint, const Lettering& style) {
    GlyphImage image;
    // FreeType sizes are in 1/64 point, and at 72 dpi a point is one pixel: 24 pixels become 1536.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(style.pixelSize * 64)), 72, 72);
    // Emboldening needs an outline, so embedded bitmaps are ruled out. On failure the empty image
    // has advance 0, so the character takes up no room.
    if (FT_Load_Char(face, codePoint, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return image;
    FT_GlyphSlot slot = face->glyph;
    // Has to come before rendering, which replaces the slot's outline with a bitmap.
    if (style.embolden > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(std::lround(style.embolden * 64)));
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return image;
    const FT_Bitmap& bitmap = slot->bitmap;
    image.width = static_cast<int>(bitmap.width);
    image.rows = static_cast<int>(bitmap.rows);
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    // Emboldening the outline leaves the slot's advance alone, so the extra width is added here:
    // 832 / 64 = 13, plus 0.5 embolden and 1 tracking, gives 14.5.
    image.advance = slot->advance.x / 64.0f + style.embolden + style.tracking;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.rows);
    // FreeType's rows are pitch bytes apart, which may exceed the width; the copy is packed to
    // exactly width bytes a row.
    for (int r = 0; r < image.rows; ++r)
        for (int c = 0; c < image.width; ++c) image.pixels[r * image.width + c] = bitmap.buffer[r * bitmap.pitch + c];
    return image;
}

float sampleGlyph(const GlyphImage& g, float x, float y) {
    // Bilinear, with zero outside the bitmap; x and y are bitmap pixel coordinates.
    const float fx = x - 0.5f, fy = y - 0.5f;
    // floor, not a plain cast, keeps the weights right left of the first centre: x = 0 gives fx =
    // -0.5, column -1 and tx = 0.5, so the edge fades out.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto at = [&](int c, int r) -> float {
        if (c < 0 || r < 0 || c >= g.width || r >= g.rows) return 0.0f;
        return g.pixels[r * g.width + c] / 255.0f;
    };
    return (at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) + (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty;
}

void blitGlyph(Mask& mask, const GlyphImage& g, int penX, int baseline) {
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.width; ++c) {
            // top points up while mask rows run down: with baseline 40 and top 17, row 0 lands on
            // y = 23.
            const int x = penX + g.left + c, y = baseline - g.top + r;
            if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) continue;
            // Keeping the larger value stops overlapping glyph boxes from erasing each other or
            // adding up past 1.
            mask.at(x, y) = std::max(mask.at(x, y), g.pixels[r * g.width + c] / 255.0f);
        }
}

// Places a glyph whose pen point is at (px, py), with its reading direction (tx, ty) and its
// downward direction (nx, ny); u0 is the pen's offset along the reading direction.
void placeGlyph(Mask& mask, const GlyphImage& g, float px, float py, float tx, float ty, float nx, float ny, float u0) {
    // Half the side of a square around (px, py) that holds the glyph at any angle, so the loops
    // need not scan the whole mask.
    const float reach = std::hypot(float(g.width), float(g.rows)) + std::fabs(u0) + std::abs(g.left) + g.top + 2;
    const int x0 = std::max(0, static_cast<int>(px - reach)), x1 = std::min(mask.width - 1, static_cast<int>(px + reach));
    const int y0 = std::max(0, static_cast<int>(py - reach)), y1 = std::min(mask.height - 1, static_cast<int>(py + reach));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = x + 0.5f - px, dy = y + 0.5f - py;
            // Works backwards from each mask pixel to the glyph, so turning leaves no holes. The
            // two directions must be perpendicular unit vectors; (px, py) itself maps to u = u0, v
            // = 0.
            const float u = dx * tx + dy * ty + u0, v = dx * nx + dy * ny;
            const float value = sampleGlyph(g, u - g.left, v + g.top);
            if (value > 0) mask.at(x, y) = std::max(mask.at(x, y), value);
        }
}

}  // namespace

// Gives one code per byte, in order. Bytes outside the table keep their value: 232 becomes 269,
// while 225 stays 225.
std::vector<unsigned> codePointsOfGameText(const std::string& text) {
    // The Czech letters whose Windows-1250 byte differs from their Latin-1 position.
    static const unsigned short table[][2] = {
        {138, 352}, {154, 353}, {141, 356}, {157, 357}, {142, 381}, {158, 382},
        {200, 268}, {232, 269}, {204, 282}, {236, 283}, {207, 270}, {239, 271},
        {210, 327}, {242, 328}, {216, 344}, {248, 345}, {217, 366}, {249, 367},
    };
    std::vector<unsigned> codes;
    for (unsigned char byte : text) {
        unsigned code = byte;
        for (const auto& entry : table)
            if (entry[0] == byte) code = entry[1];
        codes.push_back(code);
    }
    return codes;
}

bool openPictureFont(const std::string& path) {
    // Once a face is open, later calls succeed without looking at path.
    if (face) return true;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "FreeType cannot start\n");
        return false;
    }
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "cannot read the font %s (install the package %s)\n", path.c_str(), gameFontPackage);
        // A null face is what marks the font as not open for the next call.
        face = nullptr;
        return false;
    }
    return true;
}

TextExtent measureGameText(const std::string& windows1250, unsigned size) {
    TextExtent extent;
    setGameTextSize(face, size);
    bool inked = false;
    for (unsigned code : codePointsOfGameText(windows1250)) {
        if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_DEFAULT) != 0) continue;
        FT_GlyphSlot slot = face->glyph;
        // A space has no bitmap: it moves the pen but leaves the ink box alone. A line without ink
        // keeps a box of zeros.
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.width > 0 && slot->bitmap.rows > 0) {
            const float left = extent.advance + slot->bitmap_left;
            const float right = left + slot->bitmap.width;
            const float top = -static_cast<float>(slot->bitmap_top);
            const float bottom = top + slot->bitmap.rows;
            // The first inked glyph replaces the initial zeros, which would otherwise pull the box
            // towards the pen start.
            if (!inked) {
                extent.left = left, extent.right = right, extent.top = top, extent.bottom = bottom;
                inked = true;
            } else {
                extent.left = std::min(extent.left, left);
                extent.right = std::max(extent.right, right);
                extent.top = std::min(extent.top, top);
                extent.bottom = std::max(extent.bottom, bottom);
            }
        }
        // Drops the 1/64 fraction: 672 >> 6 is 10.
        extent.advance += static_cast<float>(slot->advance.x >> 6);
    }
    return extent;
}

float letteringWidth(const std::string& ascii, const Lettering& style) {
    float width = 0;
    for (unsigned char c : ascii) width += renderGlyph(c, style).advance;
    // Each advance includes tracking, but none belongs after the last letter: three letters of 10
    // with tracking 2 give 36 - 2 = 34.
    return width - style.tracking;
}

void drawLettering(Mask& mask, const std::string& ascii, float x, float baseline, const Lettering& style) {
    float pen = x;
    for (unsigned char c : ascii) {
        const GlyphImage g = renderGlyph(c, style);
        // Only the drawn position is rounded; pen keeps its fraction so errors do not build up.
        // Advances of 10.4 draw at 0, 10, 21 and 31.
        blitGlyph(mask, g, static_cast<int>(std::lround(pen)), static_cast<int>(std::lround(baseline)));
        pen += g.advance;
    }
}

void drawLetteringCentred(Mask& mask, const std::string& ascii, float cx, float baseline, const Lettering& style) {
    drawLettering(mask, ascii, cx - letteringWidth(ascii, style) * 0.5f, baseline, style);
}

void drawLetteringOnArc(Mask& mask, const std::string& ascii, float cx, float cy, float radius, bool onTop,
                        const Lettering& style) {
    // The cap height sets how far the bottom line's baseline lies outside its cap line.
    const GlyphImage capital = renderGlyph('H', style);
    // With radius 100 and capitals 17 high, the bottom baseline runs at 117 and the cap tops touch
    // 100.
    const float baselineRadius = onTop ? radius : radius + capital.top;
    const float width = letteringWidth(ascii, style);
    float pen = 0;
    for (unsigned char c : ascii) {
        const GlyphImage g = renderGlyph(c, style);
        const float middle = pen + g.advance * 0.5f;
        // Arc length over radius gives radians, negative left of the middle. On a radius of 100, a
        // width of 100 spans -0.5 to 0.5. The radius must not be zero.
        const float angle = (middle - width * 0.5f) / baselineRadius;
        const float s = std::sin(angle), k = std::cos(angle);
        // At angle 0 both cases read along (1, 0) with down as (0, 1); away from it they tilt in
        // opposite senses. Passing half the advance as u0 puts the letter's middle, not its pen,
        // on the circle.
        if (onTop) {
            // Clockwise from straight up; the letter's down points to the centre.
            placeGlyph(mask, g, cx + baselineRadius * s, cy - baselineRadius * k, k, s, -s, k, g.advance * 0.5f);
        } else {
            // Left to right along the bottom; the letter's top points to the centre.
            placeGlyph(mask, g, cx + baselineRadius * s, cy + baselineRadius * k, k, -s, s, k, g.advance * 0.5f);
        }
        pen += g.advance;
    }
}
