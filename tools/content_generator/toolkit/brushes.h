// Brushes: atlas regions and the texture brushes several model textures are painted with. They
// work in canvas rows (texture order), as the models' texture coordinates do.
#pragma once

#include <cstdint>

#include "toolkit/canvas.h"
#include "toolkit/noise.h"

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
