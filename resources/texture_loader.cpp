// Texture loader: decodes the BMP subset, applies the magenta colour key and fills the next slot.
#include "resources/texture_loader.h"

#include <new>

#include "common/diagnostic_log.h"
#include "resources/bmp_reader.h"

// A picture is decoded completely in memory before OpenGL is touched, so a refused file leaves the
// slots and the counter as they were. textureNames and keyFreeSlots share one index, and
// nextTextureSlot moves only after both the upload and the flag are done. The names must be
// generated, and a context current, before the first load.
GLuint textureNames[textureSlotCount];
int nextTextureSlot = 0;

namespace {
// Per slot, true once a picture without a colour-keyed texel fills it.
bool keyFreeSlots[textureSlotCount] = {};
}  // namespace

bool decodeBitmap(const char* path, BitmapImage& image, const char** refusal) {
    const char* reason = nullptr;
    BitmapFile bitmap;
    std::vector<std::uint8_t> bgr;
    reason = openBitmap(path, bitmap);
    if (!reason) reason = readBitmapPixels(bitmap, bgr);
    if (!reason) {
        try {
            // Three bytes per texel become four: 12 bytes of bgr give 16 of rgba.
            image.rgba.resize(bgr.size() / 3 * 4);
        } catch (const std::bad_alloc&) {
            reason = "not enough memory for the pixels";
        }
    }
    // Written on success too, as null, so no earlier reason lingers in the caller's variable.
    if (refusal) *refusal = reason;
    if (reason) return false;

    image.width = bitmap.width;
    image.height = bitmap.height;
    image.hasColourKey = false;
    for (size_t i = 0, o = 0; i < bgr.size(); i += 3, o += 4) {
        const std::uint8_t blue = bgr[i], green = bgr[i + 1], red = bgr[i + 2];
        const bool colourKey = blue == 255 && green == 0 && red == 255;
        // Keyed texels also lose their colour, as linear filtering would otherwise bleed magenta
        // into neighbouring texels.
        image.rgba[o + 0] = colourKey ? 0 : red;
        image.rgba[o + 1] = colourKey ? 0 : green;
        image.rgba[o + 2] = colourKey ? 0 : blue;
        image.rgba[o + 3] = colourKey ? 1 : 0;
        image.hasColourKey = image.hasColourKey || colourKey;
    }
    return true;
}

bool loadBitmapTexture(const char* path) {
    if (nextTextureSlot >= textureSlotCount) {
        diagnosticLog << "Picture " << path << " refused: all " << textureSlotCount << " texture slots are filled"
                      << std::endl;
        return true;
    }
    BitmapImage image;
    const char* refusal = nullptr;
    if (!decodeBitmap(path, image, &refusal)) {
        diagnosticLog << "Picture " << path << " refused: " << refusal << std::endl;
        return true;
    }

    glBindTexture(GL_TEXTURE_2D, textureNames[nextTextureSlot]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // Must precede the increment, which would move the index to the next slot.
    keyFreeSlots[nextTextureSlot] = !image.hasColourKey;
    ++nextTextureSlot;
    return true;
}

void clampSlotToEdge(int slot) {
    if (slot < 0 || slot >= nextTextureSlot || slot >= textureSlotCount) return;
    glBindTexture(GL_TEXTURE_2D, textureNames[slot]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The range tests run first, so slot 100 yields true without reading past the array.
bool slotHasColourKey(int slot) { return !(slot >= 0 && slot < textureSlotCount && keyFreeSlots[slot]); }
