// Texture loader: decodes the BMP subset, applies the magenta colour key and fills the next slot.
#include "resources/texture_loader.h"

#include <cstdio>
#include <memory>
#include <new>

GLuint textureNames[textureSlotCount];
int nextTextureSlot = 0;

namespace {

constexpr int headerSize = 54;
// A bigger picture than this is no game texture; refusing it also keeps the byte count in range.
constexpr long long maxPixelBytes = 64LL * 1024 * 1024;

std::int32_t readInt32(const unsigned char* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                     std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool decodeBitmap(const char* path, BitmapImage& image) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) return false;

    unsigned char header[headerSize];
    if (std::fread(header, 1, headerSize, file.get()) != headerSize) return false;
    const int bitCount = header[28] | header[29] << 8;
    const std::int32_t width = readInt32(header + 18);
    const std::int32_t height = readInt32(header + 22);
    if (bitCount != 24 || width <= 0 || height <= 0) return false;
    // Dividing first keeps the byte count from overflowing for huge header values.
    if (width > maxPixelBytes / 3 / height) return false;
    const long long pixelBytes = static_cast<long long>(width) * height * 3;

    std::vector<std::uint8_t> bgr;
    try {
        bgr.resize(static_cast<size_t>(pixelBytes));
        image.rgba.resize(static_cast<size_t>(width) * height * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (std::fread(bgr.data(), 1, bgr.size(), file.get()) != bgr.size()) return false;

    image.width = width;
    image.height = height;
    for (size_t i = 0, o = 0; i < bgr.size(); i += 3, o += 4) {
        const std::uint8_t blue = bgr[i], green = bgr[i + 1], red = bgr[i + 2];
        const bool colourKey = blue == 255 && green == 0 && red == 255;
        image.rgba[o + 0] = colourKey ? 0 : red;
        image.rgba[o + 1] = colourKey ? 0 : green;
        image.rgba[o + 2] = colourKey ? 0 : blue;
        image.rgba[o + 3] = colourKey ? 1 : 0;
    }
    return true;
}

bool loadBitmapTexture(const char* path) {
    if (nextTextureSlot >= textureSlotCount) return true;
    BitmapImage image;
    if (!decodeBitmap(path, image)) return true;

    glBindTexture(GL_TEXTURE_2D, textureNames[nextTextureSlot]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    ++nextTextureSlot;
    return true;
}
