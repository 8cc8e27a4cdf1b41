// Island heights: designs the 128 x 128 heightmap of the bay and answers heights as the game does.
#pragma once

#include <cstdint>
#include <vector>

constexpr int islandGridSize = 128;       // pixels per side of the heightmap
constexpr float islandCellSize = 64.0f;   // world units per pixel
constexpr float islandMapSize = 8192.0f;  // world units per side

// The heightmap as the game reads it: one byte per pixel, height = byte * 2 - 90.12.
struct IslandHeights {
    std::vector<std::uint8_t> samples;  // islandGridSize^2, row (z) by row, x fastest

    // Height of grid point (c, r), 0 <= c, r <= 128, with the game's reading of the edges: the
    // last column takes the first pixel of the next row and the top row lies at -90.12.
    float gridHeight(int c, int r) const;
    // Height of the drawn surface at (x, z): the plane of the cell triangle holding the point.
    float surfaceHeight(float x, float z) const;
};

// The heightmap byte for a wanted height, rounded and clamped to 0..255.
std::uint8_t heightToSample(float height);
float sampleToHeight(std::uint8_t sample);

// Builds the island: coast polygons with noise, hills, beaches, cliffs and seabed, shaped so the
// piers meet the shore and every station, wreck and start position lies in the water it needs.
IslandHeights designIsland();
// The island designed once per run: the island step and the menu's chart of the bay share it.
const IslandHeights& theIsland();
