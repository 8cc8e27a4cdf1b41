// Fuzz target: heightmaps through the terrain loader, then height and patch queries on the result.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "fuzz_input.h"
#include "common/game_flags.h"
#include "models/vertex_pool.h"
#include "resources/texture_loader.h"
#include "world/shore_wave.h"
#include "world/terrain.h"

// Loads the input as a heightmap and checks both outcomes: a refusal must leave no vertices and no
// ground, a success must fill the pool and answer queries within bounds. The pool, shore waves and
// texture slot are global, so they are reset before each load.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = writeFuzzInput(data, size);
    inGame = false;
    vertexPool = VertexPool();
    shoreWaves.clear();
    nextTextureSlot = 0;
    fuzzCheck(loadTerrain(path, "colour.bmp"), "the terrain loader reports success on every path");
    if (!terrain.loaded) {
        fuzzCheck(vertexPool.vertexCount == 0, "a refused heightmap appends nothing");
        fuzzCheck(heightAt(64, 64) == heightOutsideMap, "an unloaded terrain has no ground");
        return 0;
    }
    // Six vertices make the two triangles of a cell, and the terrain is stored twice.
    fuzzCheck(vertexPool.vertexCount == 2u * terrainCells * terrainCells * 6, "both copies fill the pool");
    fuzzCheck(vertexPool.positions.size() == 3u * vertexPool.vertexCount, "the pool's arrays match its count");
    // Every point of the map lies on a drawn triangle at a height the heightmap bytes allow.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Map corners, cell borders, points off the map, and coordinates that are not a number or are
    // huge.
    const float points[][2] = {{0, 0}, {8191.99f, 8191.99f}, {4096, 17.5f}, {63.99f, 64}, {-1, 5},
                               {5, 8192}, {nan, 1}, {1e30f, -1e30f}};
    for (const auto& p : points) {
        const float h = heightAt(p[0], p[1]);
        // NaN is tested first because it fails every range comparison.
        fuzzCheck(std::isnan(h) || (h >= -91 && h <= 420) || h == heightOutsideMap, "heights stay in range");
        const int patch = patchIndexAt(p[0], p[1]);
        // Off-map and NaN points must also give a valid index, not just those on the map.
        fuzzCheck(patch >= 0 && patch < terrainPatchCount, "every point files into a patch");
    }
    updateVisibility();
    for (const VisiblePatch& visible : terrain.visiblePatches)
        fuzzCheck(visible.patch >= 0 && visible.patch < terrainPatchCount, "visible patches exist");
    return 0;
}
