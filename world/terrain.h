// Terrain: the heightmap island, its patches, height queries and view culling.
#pragma once

#include <vector>

#include "common/terrain_grid.h"

constexpr int cellsPerPatchSide = 4;
constexpr int verticesPerPatch = cellsPerPatchSide * cellsPerPatchSide * 6;
// The map covers 0 <= x, z < mapSize; points on the far border count as outside.
constexpr float mapSize = 8192.0f;
// The mirrored copy follows the normal one, so a patch's reflection is this many vertices on.
constexpr int mirroredCopyOffset = terrainCells * terrainCells * 6;
// heightAt's answer outside the map and everywhere when no terrain is loaded.
constexpr float heightOutsideMap = -9.0f;

struct VisiblePatch {
    int patch;       // patch index, patch row * 32 + patch column
    float distance;  // horizontal distance from the boat to the patch's least-x, least-z corner
};

struct Terrain {
    int patchFirstVertex[terrainPatchCount] = {};  // pool index of each patch's first vertex
    unsigned patchesPerSide = terrainPatchesPerSide;
    std::vector<VisiblePatch> visiblePatches;  // rebuilt every frame, in patch-index order
    unsigned normalCopyStart = 0;              // pool vertex count before the terrain was appended
    unsigned mirroredCopyStart = 0;            // normalCopyStart + 3 * triangleCount
    int textureSlot = 0;                       // colour texture; detail is slot + 1, water slot + 2
    float cellSize = 0;
    float heightScale = 0;
    float waterHalfSize = 0;
    float heightOffset = 0;
    float waterRepeat = 0;
    float waterScroll = 0;
    bool waterScrollRising = false;
    unsigned triangleCount = 0;
    std::vector<float> trianglePositions;  // 9 floats per triangle, in pool order
    unsigned width = 0;                    // heightmap size in pixels
    unsigned height = 0;
    float viewHalfAngle = 30.0f;
    float viewQuad[4][2] = {};  // P1..P4 of the view trapezoid as (x, z)
    // Per patch, the lowest and highest ground height of its cells, for the view test.
    float patchLowest[terrainPatchCount] = {};
    float patchHighest[terrainPatchCount] = {};
    // False until a heightmap has been read in full; an unloaded terrain draws nothing and
    // answers heightOutsideMap everywhere.
    bool loaded = false;
};

extern Terrain terrain;

// Reads the 24-bit 128 x 128 heightmap, loads the colour, detail and water textures, offers every
// triangle to the shore-wave builder and appends the normal and the mirrored copy to the vertex
// pool. Any other heightmap (missing, short, other depth, other size) leaves the terrain empty;
// a wrong size is noted in the diagnostic log. Returns true in every case.
bool loadTerrain(const char* heightmapPath, const char* texturePath);

// Ground height under (x, z): the plane of the drawn triangle that holds the point.
// heightOutsideMap outside 0 <= x, z < 8192 (and for NaN) or when no terrain is loaded.
float heightAt(float x, float z);

// Patch row * 32 + patch column of the patch holding (x, z). Rows and columns are clamped into
// the grid, so a point off the map files into the nearest edge patch instead of past the lists.
int patchIndexAt(float x, float z);

// True when q lies strictly inside triangle (a, b, c), all as (x, z): the line through a and q
// meets the open segment bc and the line through b and q meets the open segment ca. Points on an
// edge or a corner are outside.
bool strictlyInsideTriangle(const float a[2], const float b[2], const float c[2], const float q[2]);

// Once per frame: while the game runs the boat moves first; then the view trapezoid around the
// player boat is rebuilt and every patch whose corner lies strictly inside it is listed.
void updateVisibility();

// Draws the visible patches: colour texture on unit 0, detail texture on unit 1, unlit, culled.
void drawTerrain();

// Draws the visible patches of the mirrored copy for the water reflection, with the blend
// function set for it; blending and depth state are the caller's.
void drawMirroredTerrain();
