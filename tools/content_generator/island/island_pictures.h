// Island pictures: the heightmap file, the terrain colour map and the HUD's map of the bay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "island/island_heights.h"

constexpr int terrainColourSize = 1024;  // texels per side of terrain4.bmp
constexpr int mapPictureSize = 512;      // texels per side of mapa.bmp, one per HUD map unit

// Blue, green, red bytes, first stored row first. Every picture is laid out like the heightmap:
// stored row j covers world z from j * 8192 / size, column i world x from i * 8192 / size, which
// is how the terrain stretches its colour texture and how the HUD's map pointer is placed.
std::vector<std::uint8_t> heightmapPixels(const IslandHeights& island);
std::vector<std::uint8_t> terrainColourPixels(const IslandHeights& island);
std::vector<std::uint8_t> mapPixels(const IslandHeights& island);
