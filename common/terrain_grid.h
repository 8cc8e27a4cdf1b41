// Terrain grid: the island's fixed cell and patch counts, shared by the terrain and the per-patch
// model lists.
#pragma once

// The island grid is fixed at 128 x 128 cells of 64 units, cut into 32 x 32 patches of 4 x 4 cells.
constexpr int terrainCells = 128;
constexpr int terrainPatchesPerSide = 32;
constexpr int terrainPatchCount = terrainPatchesPerSide * terrainPatchesPerSide;
