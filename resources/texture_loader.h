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
};

// Reads the accepted BMP subset: a 54-byte header with a 24-bit count and tightly packed rows
// right after it. False for anything else (missing, short, wrong bit count, bad or huge sizes).
bool decodeBitmap(const char* path, BitmapImage& image);

// Loads the file into slot nextTextureSlot and advances the counter on success. Returns true on
// every path: a file that cannot be used, or a full block, consumes no slot and uploads nothing.
bool loadBitmapTexture(const char* path);
