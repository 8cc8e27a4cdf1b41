// PNG file: the canvas in viewer order with an alpha channel, through libpng.
#include "toolkit/png_file.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

std::uint8_t channelByte(float value) { return std::uint8_t(std::clamp(std::lround(value), 0L, 255L)); }

// Writes the canvas with each solid pixel's opacity from coverage (picture rows), or opaque.
bool writePng(const Canvas& canvas, const std::vector<float>* coverage, const std::string& path) {
    std::vector<std::uint8_t> rgba(std::size_t(canvas.width) * canvas.height * 4);
    std::size_t at = 0;
    // Canvas row 0 is the bottom of the picture as a viewer sees it; PNG rows run top down.
    for (int row = canvas.height - 1; row >= 0; --row) {
        const int pictureY = canvas.height - 1 - row;
        for (int x = 0; x < canvas.width; ++x) {
            const Colour& c = canvas.at(x, row);
            const bool solid = canvas.isSolid(x, row);
            const float opacity = coverage ? (*coverage)[std::size_t(pictureY) * canvas.width + x] : 1.0f;
            rgba[at++] = solid ? channelByte(c.r) : 0;
            rgba[at++] = solid ? channelByte(c.g) : 0;
            rgba[at++] = solid ? channelByte(c.b) : 0;
            rgba[at++] = solid ? channelByte(255.0f * std::clamp(opacity, 0.0f, 1.0f)) : 0;
        }
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(canvas.width);
    image.height = png_uint_32(canvas.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), image.message);
        return false;
    }
    return true;
}

}  // namespace

bool writeCanvasPng(const Canvas& canvas, const std::string& path) { return writePng(canvas, nullptr, path); }

bool writeCanvasPng(const Canvas& canvas, const std::vector<float>& coverage, const std::string& path) {
    if (coverage.size() != std::size_t(canvas.width) * canvas.height) {
        std::fprintf(stderr, "cannot write %s: the coverage does not fit the picture\n", path.c_str());
        return false;
    }
    return writePng(canvas, &coverage, path);
}
