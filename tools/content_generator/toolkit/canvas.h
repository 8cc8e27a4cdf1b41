// Canvas: the generator's one picture type, its colours and its colour-keyed BMP output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A colour in 0..255 per channel, kept as floats while painting.
struct Colour {
    float r, g, b;
};
// Linear mix of two colours, t = 0 gives a.
Colour mixColour(Colour a, Colour b, float t);
// Multiplies every channel by factor.
Colour scaleColour(Colour c, float factor);

// A picture in texture order: row 0 is the first row stored in the file, which the game uploads
// as t = 0 and a viewer sees at the bottom, so pixel (x, y) is the texel at
// (u, v) = ((x + 0.5) / width, (y + 0.5) / height).
// Every pixel is solid or keyed. A keyed pixel is a hole the scene shows through: it is written as
// pure magenta, the game's colour key, and its colour takes no part in painting. A solid pixel
// must never look like the key; writeCanvas refuses a canvas with one.
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
    std::vector<std::uint8_t> solid;  // 1 solid, 0 keyed

    Canvas(int w, int h);               // every pixel keyed
    Canvas(int w, int h, Colour fill);  // every pixel solid in fill

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t indexOf(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    bool isSolid(int x, int y) const { return solid[indexOf(x, y)] != 0; }
    const Colour& at(int x, int y) const { return pixels[indexOf(x, y)]; }
    // Makes the pixel solid in c.
    void set(int x, int y, Colour c) {
        pixels[indexOf(x, y)] = c;
        solid[indexOf(x, y)] = 1;
    }
    void setKeyed(int x, int y) { solid[indexOf(x, y)] = 0; }
    // Makes the rectangle [x0, x1) x [y0, y1), clipped to the canvas, solid in c.
    void fillRect(int x0, int y0, int x1, int y1, Colour c);
};

// The canvas as 24-bit BMP pixel bytes (blue, green, red), row 0 first, keyed pixels magenta.
// Channels are rounded to the nearest byte and clamped to 0..255.
std::vector<std::uint8_t> canvasToBgr(const Canvas& canvas);
// Writes the canvas as a BMP file; false, after a message on standard error, when a solid pixel
// looks like the key (strong red and blue, little green) or the file cannot be written.
bool writeCanvas(const Canvas& canvas, const std::string& path);
