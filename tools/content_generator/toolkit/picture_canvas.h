// Content generator, picture canvas: painted shapes, masks and colour-keyed BMP output.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/noise.h"

// A colour in 0..255 per channel, kept as floats while painting.
struct Colour {
    float r, g, b;
};
Colour mixColour(Colour a, Colour b, float t);
Colour scaleColour(Colour c, float factor);

// The house palette: navy, sand, white and brass, with a few darker and lighter steps.
namespace palette {
constexpr Colour navyDeep{10, 22, 48};
constexpr Colour navy{20, 40, 82};
constexpr Colour navyLight{48, 78, 130};
constexpr Colour sand{232, 214, 174};
constexpr Colour sandLight{246, 236, 210};
constexpr Colour sandDark{196, 170, 122};
constexpr Colour brass{196, 150, 62};
constexpr Colour brassLight{238, 204, 120};
constexpr Colour brassDark{122, 86, 30};
constexpr Colour white{250, 250, 246};
constexpr Colour ink{24, 24, 30};
constexpr Colour signalRed{200, 40, 30};
}  // namespace palette

// A signed distance in pixels from a point to a shape's edge, negative inside.
using Field = std::function<float(float x, float y)>;
// The colour a shape has at a point (plain colours, gradients, patterns).
using Paint = std::function<Colour(float x, float y)>;

// Canvas rows run top to bottom as a viewer shows the picture. A pixel is either keyed (the
// scene shows through it) or solid; the key never takes part in blending, so no edge is
// ever mixed towards magenta.
struct Canvas {
    int width;
    int height;
    std::vector<Colour> colour;
    std::vector<std::uint8_t> solid;

    Canvas(int w, int h);
    bool isSolid(int x, int y) const { return solid[y * width + x] != 0; }
    Colour& at(int x, int y) { return colour[y * width + x]; }
    const Colour& at(int x, int y) const { return colour[y * width + x]; }
};

// Per-pixel coverage values 0..1 of the canvas size.
struct Mask {
    int width;
    int height;
    std::vector<float> value;

    Mask(int w, int h) : width(w), height(h), value(static_cast<std::size_t>(w) * h, 0.0f) {}
    float at(int x, int y) const { return value[y * width + x]; }
    float& at(int x, int y) { return value[y * width + x]; }
};

// Coverage of a pixel whose centre lies at signed distance d from an edge.
float coverageOf(float d);

// Shape fields.
Field circleField(float cx, float cy, float radius);
Field boxField(float x0, float y0, float x1, float y1, float cornerRadius);
Field segmentField(float ax, float ay, float bx, float by, float halfWidth);
Field ringField(float cx, float cy, float radius, float halfWidth);
Field polygonField(std::vector<float> xy);  // x0, y0, x1, y1, ... in order around the shape
Field unionField(Field a, Field b);
Field smoothUnionField(Field a, Field b, float blend);  // a union with a fillet of about blend pixels
Field subtractField(Field a, Field b);  // a without b
Field intersectField(Field a, Field b);
Field growField(Field a, float amount);  // moves the edge outwards by amount (inwards if negative)

// A vertical gradient between two colours over [y0, y1], clamped outside.
Paint verticalGradient(float y0, Colour top, float y1, Colour bottom);
Paint flatPaint(Colour c);

// Paints a shape. Keyed pixels covered by at least half become solid in the shape's own
// colour; solid pixels blend towards it by coverage. opacity scales the blend on solid pixels.
void fillShape(Canvas& canvas, const Field& shape, const Paint& paint, float opacity = 1.0f);
// Paints a mask the same way.
void fillMask(Canvas& canvas, const Mask& mask, const Paint& paint, float opacity = 1.0f);
// Blends a mask into solid pixels only: shadows, glows and engraving that must never turn
// a keyed pixel solid.
void tintMask(Canvas& canvas, const Mask& mask, const Paint& paint, float opacity);
// Makes every pixel covered by at least half keyed.
void cutShape(Canvas& canvas, const Field& shape);

Mask maskOfField(int width, int height, const Field& shape);
Mask blurMask(const Mask& mask, int radius);          // three box passes, close to a Gaussian
Mask shiftMask(const Mask& mask, int dx, int dy);
Mask growMask(const Mask& mask, float radius);        // the largest value within radius
Mask subtractMask(const Mask& a, const Mask& b);      // a where b is not

// A copy of a canvas region (x, y, w, h), for pictures that are built larger and cut down.
Canvas cropCanvas(const Canvas& canvas, int x, int y, int w, int h);

// The canvas as 24-bit BMP bytes, first stored row = bottom row, keyed pixels pure magenta.
// Solid pixels are kept clear of near-magenta colours.
std::vector<std::uint8_t> canvasToBgr(const Canvas& canvas);
// Writes the canvas; false (after a message on standard error) when it cannot.
bool writeCanvas(const Canvas& canvas, const std::string& path);

