// Texture painting: canvas, colour helpers, tileable value noise and the shared brushes.
#include "toolkit/texture_paint.h"

#include <algorithm>
#include <cmath>

#include "resources/bmp_file.h"

namespace worldgen {

// Brushes multiply a base colour by a brightness factor per pixel and store it in a float canvas;
// channels may pass 255 there, and only saving rounds and clamps them to bytes. fillRect clips to
// the canvas, but the noise brushes write straight through at(), so their regions must lie inside
// it. They replace what was there, so later calls win, and equal seeds repeat the same picture.
Colour mixColour(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour shadeColour(Colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }

Canvas::Canvas(int w, int h, Colour fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

void Canvas::fillRect(int x0, int y0, int x1, int y1, Colour c) {
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) at(x, y) = c;
}

namespace {
std::uint8_t toByte(float v) {
    const float r = std::round(v);
    return static_cast<std::uint8_t>(std::clamp(r, 0.0f, 255.0f));
}
}  // namespace

bool Canvas::save(const std::string& path) const {
    std::vector<std::uint8_t> bgr;
    bgr.reserve(pixels.size() * 3);
    for (const Colour& c : pixels) {
        // The key is recognised by its exact float values before rounding. A painted (254.8, 0.3,
        // 254.9) is not the key yet would round to it, so its green becomes 1.
        const bool key = c.r == colourKey.r && c.g == colourKey.g && c.b == colourKey.b;
        std::uint8_t r = toByte(c.r), g = toByte(c.g), b = toByte(c.b);
        if (!key && r == 255 && g == 0 && b == 255) g = 1;
        bgr.push_back(b);
        bgr.push_back(g);
        bgr.push_back(r);
    }
    return writeBitmap(path, width, height, bgr);
}


UvRect regionUv(const Canvas& canvas, int x0, int y0, int x1, int y1) {
    const float w = static_cast<float>(canvas.width), h = static_cast<float>(canvas.height);
    // Columns 0 to 64 of a canvas 256 wide give u from 0.5/256 to 63.5/256, the centres of the
    // first and last texels.
    return {(x0 + 0.5f) / w, (y0 + 0.5f) / h, (x1 - 0.5f) / w, (y1 - 0.5f) / h};
}

void paintNoisy(Canvas& canvas, int x0, int y0, int x1, int y1, Colour base, float amount, float scale,
                std::uint32_t seed) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float n = tileFractal(x / scale, y / scale, 1 << 12, 3, seed);
            // Noise of 0..1 becomes a factor of 1 - amount to 1 + amount: with amount 0.2, n =
            // 0.75 gives 1.1.
            canvas.at(x, y) = shadeColour(base, 1.0f + amount * (n - 0.5f) * 2.0f);
        }
}

void paintPlanks(Canvas& canvas, int x0, int y0, int x1, int y1, Colour wood, int plankCount, bool alongX,
                 std::uint32_t seed) {
    const int across = alongX ? (y1 - y0) : (x1 - x0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int a = alongX ? (y - y0) : (x - x0);  // position across the planks
            const int l = alongX ? (x - x0) : (y - y0);  // position along a plank
            // With 64 pixels across and 4 planks, a = 20 falls in plank 80 / 64 = 1.
            const int plank = a * plankCount / std::max(1, across);
            const float plankShade = 0.85f + 0.3f * hashUnit(plank, 7, seed);
            // Dividing l while multiplying a stretches the grain along the plank; the shift of 13
            // per plank breaks it at each joint.
            const float grain = valueNoise(l / 14.0f, a * 1.7f + plank * 13.0f, seed + 1);
            const float fine = valueNoise(l / 3.0f, a * 3.1f, seed + 2);
            float k = plankShade * (0.82f + 0.22f * grain + 0.08f * fine);
            // The remainder drops below plankCount on the first pixel of a plank: for 64 across
            // and 4 planks, at 0, 16, 32 and 48.
            const int edge = (a * plankCount) % std::max(1, across);
            if (edge < plankCount) k *= 0.55f;  // the dark gap between two planks
            canvas.at(x, y) = shadeColour(wood, k);
        }
}

void paintStone(Canvas& canvas, int x0, int y0, int x1, int y1, Colour base, std::uint32_t seed) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float broad = tileFractal(x / 32.0f, y / 32.0f, 1 << 12, 4, seed);
            const float speck = hashUnit(x, y, seed + 5);
            float k = 0.7f + 0.55f * broad;
            if (speck > 0.93f) k *= 1.18f;
            if (speck < 0.05f) k *= 0.8f;
            // Bedding planes: cracks that run mostly across the picture, as in layered rock.
            const float crack = std::fabs(valueNoise(x / 40.0f, y / 7.0f, seed + 9) - 0.5f);
            if (crack < 0.015f) k *= 0.7f;
            // Faint bands about 14 rows apart darken by up to 12 percent, and noise in the phase
            // bends them.
            k *= 0.94f + 0.06f * std::sin(y * 0.45f + 3.0f * valueNoise(x / 20.0f, y / 20.0f, seed + 11));
            canvas.at(x, y) = shadeColour(base, k);
        }
}

}  // namespace worldgen
