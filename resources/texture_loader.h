// Texture loader: 24-bit BMP files become RGBA OpenGL textures in numbered slots.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

constexpr int textureSlotCount = 100;

// The texture names, generated once at startup; a texture is known by its slot in this block.
extern GLuint textureNames[textureSlotCount];
// The slot the next successful load fills, and so the number of slots filled so far.
extern int nextTextureSlot;

// A decoded picture: width x height RGBA texels, the first stored row first. Magenta texels
// carry alpha 1 and all others alpha 0, which the global alpha test (LEQUAL 0) turns into holes.
struct BitmapImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool hasColourKey = false;  // at least one texel was magenta
};

// Reads the accepted BMP subset (openBitmap in resources/bmp_reader.h): a regular file with a
// 54-byte header, 24 bits per pixel and bottom-up rows at the header's pixel-data offset, each
// padded to 4 bytes. False for anything else (missing, not a regular file, short, wrong bit count,
// top-down, bad or huge sizes); refusal, when given, then receives the reason.
bool decodeBitmap(const char* path, BitmapImage& image, const char** refusal = nullptr);

// Loads the file into slot nextTextureSlot and advances the counter on success. Returns true on
// every path: a file that cannot be used, or a full block, consumes no slot and uploads nothing,
// and writes one line to the diagnostic log naming the file and the reason.
bool loadBitmapTexture(const char* path);

// Makes the texture in slot clamp to its edge both ways, for a picture drawn whole as one quad (a
// panel, a dial): a sample past its edge, as a magnified picture takes at its border, then finds
// the edge's own texels instead of the opposite edge's. A slot outside the block or not filled is
// left alone. Leaves the slot's texture bound when it was filled.
void clampSlotToEdge(int slot);

// False only for a slot filled by a picture without a single magenta texel: every texel of it has
// alpha 0, so the alpha test passes every fragment drawn with it on unit 0. True for every other
// slot (colour-keyed, not filled, or outside the block).
bool slotHasColourKey(int slot);
