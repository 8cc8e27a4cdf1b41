// Content generator, picture parts: the painted pieces the pictures share (cards, lettering, stars).
#include "pictures/picture_parts.h"

#include <algorithm>
#include <cmath>

namespace {
// Cards, lettering and stars are built here in layers, each painted over the one before, so the
// order of the calls is the stacking order. Shapes come as fields that are negative inside, text
// comes as masks, and paints supply the colour at each pixel. paintCard only makes a rounded box
// for paintCardShape, and paintLettering only draws a mask for paintLetteringMask. Nothing is kept
// between calls, but the font must be open before paintLettering runs.
constexpr float degree = 0.017453292f;
}

void paintCard(Canvas& canvas, float x0, float y0, float x1, float y1, float cornerRadius, float border) {
    paintCardShape(canvas, boxField(x0, y0, x1, y1, cornerRadius), y0, y1, std::min(x1 - x0, y1 - y0), border);
}

void paintCardShape(Canvas& canvas, const Field& shape, float y0, float y1, float narrowest, float border) {
    // Six tenths of the rim, but at least 1.2 pixels: a border of 3 gives a pin-line of 1.8.
    const float pin = std::max(1.2f, border * 0.6f);
    fillShape(canvas, shape, verticalGradient(y0, palette::navyLight, y1, palette::navy));
    fillShape(canvas, growField(shape, -border), verticalGradient(y0, palette::brassLight, y1, palette::brass));
    const Field inner = growField(shape, -border - pin);
    // y1 - y0 must exceed twice border + pin, 9.6 pixels for a border of 3, or the gradient's
    // divisor reaches zero or turns negative.
    const float iy0 = y0 + border + pin, iy1 = y1 - border - pin;
    fillShape(canvas, inner, [=](float x, float y) {
        const Colour base = mixColour(palette::sandLight, palette::sand, std::clamp((y - iy0) / (iy1 - iy0), 0.0f, 1.0f));
        return scaleColour(base, 0.985f + 0.03f * grainAt(int(x), int(y), 7));
    });
    // A soft shade just inside the pin-line lifts the card off its frame.
    const float depth = std::max(2.0f, narrowest * 0.06f);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const float d = inner(x + 0.5f, y + 0.5f);
            // The field is asked with the drawing's y, while pixels are read and written through
            // the row canvasRow gives for it; the two must not be mixed.
            const int row = canvasRow(canvas, y);
            if (d > 0 || d < -depth || !canvas.isSolid(x, row)) continue;
            const float t = 1.0f + d / depth;  // 0 deep inside, 1 at the edge
            // Squaring t keeps the shade close to the edge: with a depth of 6, a pixel 3 inside
            // has t = 0.5 and takes about 0.11 of the dark sand, against 0.45 at the edge.
            canvas.set(x, row, mixColour(canvas.at(x, row), palette::sandDark, 0.45f * t * t));
        }
}

void paintLetteringMask(Canvas& canvas, const Mask& letters, const LetteringLook& look) {
    const Mask outlined = look.outlineWidth > 0 ? growMask(letters, look.outlineWidth) : letters;
    if (look.shadowOpacity > 0) {
        // The shadow is made from the outlined mask, so it is as wide as the letters with their
        // outline.
        const Mask shadow = blurMask(shiftMask(outlined, look.shadowOffset, look.shadowOffset), look.shadowBlur);
        tintMask(canvas, shadow, flatPaint(palette::navyDeep), look.shadowOpacity);
    }
    if (look.outlineWidth > 0) fillMask(canvas, outlined, flatPaint(look.outline));
    fillMask(canvas, letters, look.face);
}

void paintLettering(Canvas& canvas, const std::string& ascii, float cx, float baseline, const Lettering& style,
                    const LetteringLook& look) {
    Mask letters(canvas.width, canvas.height);
    drawLetteringCentred(letters, ascii, cx, baseline, style);
    paintLetteringMask(canvas, letters, look);
}

Field starField(float cx, float cy, int points, float outerRadius, float innerRadius, float turnDegrees) {
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate outer and inner, 180 / points degrees apart: 4 points give 8 corners
        // at 45 degree steps.
        const float angle = (turnDegrees + i * 180.0f / points) * degree;
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        xy.push_back(cx + r * std::sin(angle));
        xy.push_back(cy - r * std::cos(angle));
    }
    return polygonField(xy);
}

void paintCompassStar(Canvas& canvas, float cx, float cy, float longRadius, float shortRadius, float waist,
                      Colour light, Colour dark, Colour northLight, Colour northDark) {
    // Short points first, so the long ones lie over them.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 8; ++i) {
            const bool isLong = i % 2 == 0;
            if (isLong != (pass == 1)) continue;
            const float angle = i * 45.0f * degree;
            const float r = isLong ? longRadius : shortRadius;
            const float w = isLong ? waist : waist * 0.7f;
            const float tipX = cx + r * std::sin(angle), tipY = cy - r * std::cos(angle);
            // Each point is a kite from the centre, with side corners at distance w, 45 degrees to
            // either side of its tip; the line from centre to tip parts the light half from the
            // dark.
            const float sideAX = cx + w * std::sin(angle - 45 * degree), sideAY = cy - w * std::cos(angle - 45 * degree);
            const float sideBX = cx + w * std::sin(angle + 45 * degree), sideBY = cy - w * std::cos(angle + 45 * degree);
            const bool north = i == 0;
            fillShape(canvas, polygonField({cx, cy, sideAX, sideAY, tipX, tipY}), flatPaint(north ? northLight : light));
            fillShape(canvas, polygonField({cx, cy, tipX, tipY, sideBX, sideBY}), flatPaint(north ? northDark : dark));
        }
    }
}

Paint brassPaint(float cx, float cy) {
    return [=](float x, float y) {
        // Light falls from the top left: shade by the direction from the centre.
        const float dx = x - cx, dy = y - cy, length = std::hypot(dx, dy) + 1e-3f;
        // The bracket is the cosine between the pixel's direction and the lower right: lit is 1
        // towards the top left, 0.5 towards the top right and 0 towards the bottom right.
        const float lit = 0.5f - 0.5f * ((dx + dy) / (length * 1.41421356f));
        return mixColour(palette::brassDark, palette::brassLight, std::clamp(lit, 0.0f, 1.0f));
    };
}
