// Shapes: signed-distance shapes, coverage masks and the one rule of painting them onto a canvas.
#pragma once

#include <functional>
#include <vector>

#include "toolkit/canvas.h"
#include "toolkit/noise.h"

// Shapes, paints and masks work in picture coordinates: x to the right and y down from the top
// edge, as a viewer sees the picture. Picture row y is canvas row height - 1 - y.
inline int canvasRow(const Canvas& canvas, int pictureY) { return canvas.height - 1 - pictureY; }

// A signed distance in pixels from a point to a shape's edge, negative inside.
using Field = std::function<float(float x, float y)>;
// The colour a shape has at a point (plain colours, gradients, patterns).
using Paint = std::function<Colour(float x, float y)>;

// Per-pixel coverage values 0..1 of the canvas size, rows in picture coordinates like the fields.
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
// Raises the mask to the shape's coverage inside the box (picture coordinates), leaving the rest:
// many small shapes gather into one mask without evaluating each over the whole canvas.
void addToMask(Mask& mask, const Field& shape, float x0, float y0, float x1, float y1);
Mask blurMask(const Mask& mask, int radius);          // three box passes, close to a Gaussian
Mask shiftMask(const Mask& mask, int dx, int dy);
Mask growMask(const Mask& mask, float radius);        // the largest value within radius
Mask subtractMask(const Mask& a, const Mask& b);      // a where b is not
