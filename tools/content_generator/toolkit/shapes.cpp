// Shapes: distance fields, masks and painting them onto a canvas in picture coordinates.
#include "toolkit/shapes.h"

#include <algorithm>
#include <cmath>

// Shapes are closures that return a signed distance; sampled at pixel centres, that distance
// becomes coverage, which is painted at once or kept in a mask to be blurred, shifted, grown or
// subtracted first. Coverage falls linearly across one pixel: 1 at d = -0.5, 0.5 on the edge, 0 at
// d = 0.5. Fields and masks stay in picture rows, and canvasRow flips y only where the canvas
// itself is touched. Fills, tints and cuts act on what is already there, so the order of calls
// shows in the result: a tint needs solid pixels painted before it.
float coverageOf(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

Field circleField(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

// The box shrinks by cornerRadius, is measured with sharp corners, then grows back by the same
// amount, which rounds them. For a box from 0 to 10 with radius 2, the half size is 3: the side
// point (10, 5) gives 2 - 2 = 0, while the corner (10, 10) gives 2.83 - 2 = 0.83, outside.
Field boxField(float x0, float y0, float x1, float y1, float cornerRadius) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float hx = (x1 - x0) * 0.5f - cornerRadius, hy = (y1 - y0) * 0.5f - cornerRadius;
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        // Outside the shrunken box the first term is the distance and the second is 0; inside, the
        // first is 0 and the second is minus the depth to the nearest side.
        return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
    };
}

Field segmentField(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
        const float length2 = ex * ex + ey * ey;
        // Clamping t to the two ends gives the line round caps. A segment of zero length takes t =
        // 0 and becomes a disc instead of dividing by zero.
        const float t = length2 > 0 ? std::clamp((px * ex + py * ey) / length2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - ex * t, py - ey * t) - halfWidth;
    };
}

Field ringField(float cx, float cy, float radius, float halfWidth) {
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - radius) - halfWidth; };
}

// The nearest edge gives the size of the distance and the crossing test its sign, so the points
// may run either way round. Starting j at the last point closes the outline. Squared distances are
// compared, leaving one square root for the end.
Field polygonField(std::vector<float> xy) {
    return [xy = std::move(xy)](float x, float y) {
        const std::size_t n = xy.size() / 2;
        float best = 1e30f;
        bool inside = false;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            const float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
            const float length2 = ex * ex + ey * ey;
            const float t = length2 > 0 ? std::clamp((wx * ex + wy * ey) / length2, 0.0f, 1.0f) : 0.0f;
            const float dx = wx - ex * t, dy = wy - ey * t;
            best = std::min(best, dx * dx + dy * dy);
            // Even-odd crossing test on a ray towards +x.
            if ((yi > y) != (yj > y) && x < xi + (y - yi) * ex / ey) inside = !inside;
        }
        return inside ? -std::sqrt(best) : std::sqrt(best);
    };
}

Field unionField(Field a, Field b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

// Where the two distances differ by blend or more this is a plain union; closer together, the edge
// is pushed out by up to a quarter of blend. With blend 8 and both distances 2, h is 1 and the
// result is 2 - 2 = 0, on the new edge. blend is a divisor and must be above 0.
Field smoothUnionField(Field a, Field b, float blend) {
    return [=](float x, float y) {
        const float da = a(x, y), db = b(x, y);
        const float h = std::max(blend - std::fabs(da - db), 0.0f) / blend;
        return std::min(da, db) - h * h * blend * 0.25f;
    };
}

// Negating b swaps its inside and outside: a point 3 deep in a and 1 deep in b gives max(-3, 1) =
// 1, outside.
Field subtractField(Field a, Field b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Field intersectField(Field a, Field b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Field growField(Field a, float amount) {
    return [=](float x, float y) { return a(x, y) - amount; };
}

// y0 and y1 must differ, as their difference is the divisor.
Paint verticalGradient(float y0, Colour top, float y1, Colour bottom) {
    return [=](float, float y) { return mixColour(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Paint flatPaint(Colour c) {
    return [=](float, float) { return c; };
}

namespace {

// The one rule of painting onto a colour-keyed canvas.
// (x, y) is a picture point; a keyed pixel opens only when mayOpen and covered by at least half.
void paintPixel(Canvas& canvas, int x, int y, float cover, Colour c, float opacity, bool mayOpen) {
    if (cover <= 0.0f) return;
    const int row = canvasRow(canvas, y);
    if (canvas.isSolid(x, row)) {
        // Opacity counts only here. With cover 0.6 and opacity 0.3 a solid pixel moves 0.18 of the
        // way to c, while a keyed one that may open takes c in full, having no colour to blend
        // with.
        canvas.set(x, row, mixColour(canvas.at(x, row), c, cover * opacity));
    } else if (mayOpen && cover >= 0.5f) {
        canvas.set(x, row, c);
    }
}

}  // namespace

void fillShape(Canvas& canvas, const Field& shape, const Paint& paint, float opacity) {
    // Fields never overstate the distance to their shape by much, so a block whose centre lies
    // well outside cannot be touched and is skipped whole.
    constexpr int block = 8;
    // Half a block's diagonal is 5.66 pixels; a quarter more and one extra pixel make about 8.07.
    // A field that reads much larger than the true distance would lose whole blocks here, while
    // one that reads too small only costs time.
    constexpr float blockReach = block * 0.7071f * 1.25f + 1.0f;
    for (int by = 0; by < canvas.height; by += block) {
        for (int bx = 0; bx < canvas.width; bx += block) {
            if (shape(bx + block * 0.5f, by + block * 0.5f) > blockReach) continue;
            for (int y = by; y < std::min(by + block, canvas.height); ++y) {
                for (int x = bx; x < std::min(bx + block, canvas.width); ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    const float cover = coverageOf(shape(px, py));
                    if (cover > 0.0f) paintPixel(canvas, x, y, cover, paint(px, py), opacity, true);
                }
            }
        }
    }
}

// The mask is indexed with canvas coordinates, so it must be at least as large as the canvas.
void fillMask(Canvas& canvas, const Mask& mask, const Paint& paint, float opacity) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (mask.at(x, y) > 0.0f) paintPixel(canvas, x, y, mask.at(x, y), paint(x + 0.5f, y + 0.5f), opacity, true);
}

void tintMask(Canvas& canvas, const Mask& mask, const Paint& paint, float opacity) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (mask.at(x, y) > 0.0f) paintPixel(canvas, x, y, mask.at(x, y), paint(x + 0.5f, y + 0.5f), opacity, false);
}

void cutShape(Canvas& canvas, const Field& shape) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (coverageOf(shape(x + 0.5f, y + 0.5f)) >= 0.5f) canvas.setKeyed(x, canvasRow(canvas, y));
}

// The box is widened by a pixel for the soft edge and clipped to the mask, so one wholly outside
// leaves the loops empty. Taking the larger value keeps overlapping shapes at 1 or below and makes
// their order irrelevant.
void addToMask(Mask& mask, const Field& shape, float x0, float y0, float x1, float y1) {
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int right = std::min(mask.width - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int bottom = std::min(mask.height - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) mask.at(x, y) = std::max(mask.at(x, y), coverageOf(shape(x + 0.5f, y + 0.5f)));
}

Mask maskOfField(int width, int height, const Field& shape) {
    Mask mask(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) mask.at(x, y) = coverageOf(shape(x + 0.5f, y + 0.5f));
    return mask;
}

// Each pass averages rows from a into b, then columns from b back into a, so the result ends in a.
// Indices clamp at the border, repeating the edge value: a shape that touches the border does not
// fade there.
Mask blurMask(const Mask& mask, int radius) {
    Mask a = mask;
    Mask b(mask.width, mask.height);
    const float scale = 1.0f / (2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) sum += a.at(std::clamp(x + k, 0, a.width - 1), y);
                b.at(x, y) = sum * scale;
            }
        }
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) sum += b.at(x, std::clamp(y + k, 0, a.height - 1));
                a.at(x, y) = sum * scale;
            }
        }
    }
    return a;
}

Mask shiftMask(const Mask& mask, int dx, int dy) {
    Mask out(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            // Reads backwards from the target: with dx = 3, column 5 takes column 2. Pixels whose
            // source lies outside stay 0.
            const int sx = x - dx, sy = y - dy;
            if (sx >= 0 && sy >= 0 && sx < mask.width && sy < mask.height) out.at(x, y) = mask.at(sx, sy);
        }
    return out;
}

Mask growMask(const Mask& mask, float radius) {
    Mask out(mask.width, mask.height);
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= mask.width || sy >= mask.height) continue;
                    // Soft disc edge, so the grown outline stays anti-aliased.
                    const float weight = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
                    best = std::max(best, mask.at(sx, sy) * weight);
                }
            out.at(x, y) = best;
        }
    return out;
}

// Both masks must have the same size, since values are paired by index.
Mask subtractMask(const Mask& a, const Mask& b) {
    Mask out(a.width, a.height);
    for (std::size_t i = 0; i < a.value.size(); ++i) out.value[i] = std::max(0.0f, a.value[i] - b.value[i]);
    return out;
}
