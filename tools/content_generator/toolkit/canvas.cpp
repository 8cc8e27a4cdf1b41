// Canvas: pixel storage, colour mixing and the one colour-key rule of the BMP output.
#include "toolkit/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "resources/bmp_file.h"

// Holds colours as unclamped floats while a picture is painted and turns them into bytes only on
// output. Painting goes through Canvas::set, which marks pixels solid; canvasToBgr then rounds
// them and puts the key colour wherever the solid flag is 0. writeCanvas checks those bytes before
// it hands them to writeBitmap, so a refused canvas never reaches the file writer.
Colour mixColour(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour scaleColour(Colour c, float factor) { return {c.r * factor, c.g * factor, c.b * factor}; }

namespace {

constexpr Colour keyColour{255, 0, 255};

// Clamping comes before the narrowing cast, which would otherwise wrap 256 round to 0.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// A solid colour that a viewer would take for the key: strong red and blue, little green.
bool looksLikeKey(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return r > 180 && b > 180 && g < 100; }

}  // namespace

Canvas::Canvas(int w, int h)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, keyColour),
      solid(static_cast<std::size_t>(w) * h, 0) {}

Canvas::Canvas(int w, int h, Colour fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill), solid(static_cast<std::size_t>(w) * h, 1) {}

// Clips here because set does no bounds check; an empty or reversed rectangle paints nothing.
void Canvas::fillRect(int x0, int y0, int x1, int y1, Colour c) {
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) set(x, y, c);
}

std::vector<std::uint8_t> canvasToBgr(const Canvas& canvas) {
    std::vector<std::uint8_t> bgr;
    bgr.reserve(canvas.pixels.size() * 3);
    for (std::size_t i = 0; i < canvas.pixels.size(); ++i) {
        // The flag decides, not the stored colour: setKeyed leaves the old colour in pixels.
        const Colour c = canvas.solid[i] ? canvas.pixels[i] : keyColour;
        bgr.push_back(toByte(c.b));
        bgr.push_back(toByte(c.g));
        bgr.push_back(toByte(c.r));
    }
    return bgr;
}

bool writeCanvas(const Canvas& canvas, const std::string& path) {
    const std::vector<std::uint8_t> bgr = canvasToBgr(canvas);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const std::size_t i = canvas.indexOf(x, y);
            // Keyed pixels are skipped, being magenta on purpose. The test reads the rounded
            // bytes, red at offset 2 and blue at 0: (181, 99, 181) is refused, (180, 99, 181)
            // passes.
            if (canvas.solid[i] && looksLikeKey(bgr[i * 3 + 2], bgr[i * 3 + 1], bgr[i * 3])) {
                std::fprintf(stderr, "%s: solid pixel (%d, %d) looks like the colour key\n", path.c_str(), x, y);
                return false;
            }
        }
    if (!writeBitmap(path, canvas.width, canvas.height, bgr)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
