// Test support: the sizes at which the game draws its HUD, menu and credits pictures.
#pragma once

#include <cstddef>

struct PictureSize {
    const char* path;  // from the run folder
    int width, height;
};

constexpr std::size_t overlayPictureCount = 12;
extern const PictureSize overlayPictures[overlayPictureCount];
