// Texture painting: an RGB canvas in texture order, tileable noise and the few brushes the
// generated pictures are painted with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/noise.h"

namespace worldgen {

struct Colour {
    float r, g, b;  // 0..255
};

constexpr Colour colourKey{255, 0, 255};

// Linear mix of two colours, t = 0 gives a.
Colour mixColour(Colour a, Colour b, float t);
// Multiplies every channel by k.
Colour shadeColour(Colour c, float k);

// A picture held in texture order: row 0 is the first stored row, which the loader uploads as
// t = 0, so pixel (x, y) is the texel at (u, v) = ((x + 0.5) / width, (y + 0.5) / height).
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    Canvas(int w, int h, Colour fill);
    Colour& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    Colour at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Fills the rectangle [x0, x1) x [y0, y1), clipped to the canvas.
    void fillRect(int x0, int y0, int x1, int y1, Colour c);
    // Writes a 24-bit BMP; colours are rounded and clamped. Any pixel that is not the colour key
    // but would round to pure magenta is nudged off it, so holes appear only where painted.
    bool save(const std::string& path) const;
};


// Texture coordinates of a rectangle of a canvas, in texels, inset by half a texel so that
// linear filtering never reaches into a neighbouring region of an atlas.
struct UvRect {
    float u0, v0, u1, v1;
};
UvRect regionUv(const Canvas& canvas, int x0, int y0, int x1, int y1);

// Brushes used by several model textures: each paints one region of an atlas.
void paintPlanks(Canvas& canvas, int x0, int y0, int x1, int y1, Colour wood, int plankCount, bool alongX,
                 std::uint32_t seed);
void paintNoisy(Canvas& canvas, int x0, int y0, int x1, int y1, Colour base, float amount, float scale,
                std::uint32_t seed);
void paintStone(Canvas& canvas, int x0, int y0, int x1, int y1, Colour base, std::uint32_t seed);

}  // namespace worldgen
