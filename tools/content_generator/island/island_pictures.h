// Island pictures: the heightmap file, the terrain colour map and the HUD's map of the bay.
#pragma once

#include "island/island_heights.h"
#include "toolkit/canvas.h"

constexpr int terrainColourSize = 1024;  // texels per side of terrain4.bmp
constexpr int mapPictureSize = 512;      // texels per side of mapa.bmp, one per HUD map unit

// Every picture is laid out like the heightmap: canvas row j covers world z from j * 8192 / size,
// column i world x from i * 8192 / size, which is how the terrain stretches its colour texture and
// how the HUD's map pointer is placed.
Canvas heightmapCanvas(const IslandHeights& island);  // grey, one byte per height sample
Canvas terrainColourCanvas(const IslandHeights& island);
Canvas mapCanvas(const IslandHeights& island);
