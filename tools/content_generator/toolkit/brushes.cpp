// Brushes: atlas regions, noisy fills, wooden planks and layered stone.
#include "toolkit/brushes.h"

#include <algorithm>
#include <cmath>

// Fills rectangles of a canvas with a base colour whose brightness varies from texel to texel.
// Each brush builds a factor from noise, passes it through scaleColour and stores the result with
// Canvas::set, so every texel it touches becomes solid. No brush clips, so the rectangle must lie
// inside the canvas. regionUv gives the matching texture coordinates: texels 0 to 64 of a 256-wide
// canvas become u = 0.5/256 to 63.5/256.
UvRect regionUv(const Canvas& canvas, int x0, int y0, int x1, int y1) {
    const float w = static_cast<float>(canvas.width), h = static_cast<float>(canvas.height);
    return {(x0 + 0.5f) / w, (y0 + 0.5f) / h, (x1 - 0.5f) / w, (y1 - 0.5f) / h};
}

void paintNoisy(Canvas& canvas, int x0, int y0, int x1, int y1, Colour base, float amount, float scale,
                std::uint32_t seed) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Sampled at canvas coordinates, not from the rectangle's corner, so adjoining
            // rectangles with the same seed and scale continue one pattern.
            const float n = tileFractal(x / scale, y / scale, 1 << 12, 3, seed);
            // With amount 0.1, n = 0 gives a factor of 0.9, n = 0.5 leaves the base unchanged and
            // n = 1 gives 1.1.
            canvas.set(x, y, scaleColour(base, 1.0f + amount * (n - 0.5f) * 2.0f));
        }
}

void paintPlanks(Canvas& canvas, int x0, int y0, int x1, int y1, Colour wood, int plankCount, bool alongX,
                 std::uint32_t seed) {
    const int across = alongX ? (y1 - y0) : (x1 - x0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int a = alongX ? (y - y0) : (x - x0);  // position across the planks
            const int l = alongX ? (x - x0) : (y - y0);  // position along a plank
            const int plank = a * plankCount / std::max(1, across);
            const float plankShade = 0.85f + 0.3f * hashUnit(plank, 7, seed);
            // Slow steps along l and fast ones across a stretch the grain lengthwise; the plank
            // offset breaks it at each joint.
            const float grain = valueNoise(l / 14.0f, a * 1.7f + plank * 13.0f, seed + 1);
            const float fine = valueNoise(l / 3.0f, a * 3.1f, seed + 2);
            float k = plankShade * (0.82f + 0.22f * grain + 0.08f * fine);
            // The remainder falls below plankCount once per plank, on its first texel: 64 across
            // with 4 planks gives 0 at a = 16 but 4 at a = 17.
            const int edge = (a * plankCount) % std::max(1, across);
            if (edge < plankCount) k *= 0.55f;  // the dark gap between two planks
            canvas.set(x, y, scaleColour(wood, k));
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
            k *= 0.94f + 0.06f * std::sin(y * 0.45f + 3.0f * valueNoise(x / 20.0f, y / 20.0f, seed + 11));
            canvas.set(x, y, scaleColour(base, k));
        }
}
