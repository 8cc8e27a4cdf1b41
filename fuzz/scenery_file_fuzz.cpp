// Fuzz target: whole scenery files placed on a small terrain, models named in them included.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "common/game_flags.h"
#include "game/world_setup.h"
#include "models/model_draw.h"
#include "models/model_instance.h"
#include "models/vertex_pool.h"
#include "resources/bmp_file.h"
#include "resources/scenery_file.h"
#include "resources/texture_loader.h"
#include "world/shore_wave.h"
#include "world/terrain.h"

namespace {

// A terrain whose ground rises across the map, so placements on the ground get real heights.
void loadRampTerrain() {
    std::vector<std::uint8_t> bgr(terrainCells * terrainCells * 3);
    for (int r = 0; r < terrainCells; ++r)
        for (int c = 0; c < terrainCells; ++c) bgr[(r * terrainCells + c) * 3] = std::uint8_t(c + r);
    const std::string path = std::string(fuzzFolder()) + "heightmap.bmp";
    writeBitmap(path, terrainCells, terrainCells, bgr);
    inGame = false;
    loadTerrain(path.c_str(), "colour.bmp");
    fuzzCheck(terrain.loaded, "the ramp terrain loads");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool terrainReady = (loadRampTerrain(), true);
    (void)terrainReady;
    const char* path = writeFuzzInput(data, size);
    for (std::vector<ModelInstance>& list : sceneryLists) list.clear();
    resetModelInstance(instanceTemplate);
    nextTextureSlot = 25;
    placeSceneryLines(readSceneryFile(path));
    for (const std::vector<ModelInstance>& list : sceneryLists)
        for (const ModelInstance& placed : list)
            for (const MeshRange& range : placed.nearRanges)
                fuzzCheck(std::uint64_t(range.firstVertex) + std::uint64_t(range.vertexCount) <=
                              vertexPool.vertexCount,
                          "placed models draw from the vertex pool");
    // The pool only grows while loading; keep the terrain's part and drop what models appended.
    const std::uint32_t terrainVertices = 2u * terrainCells * terrainCells * 6;
    if (vertexPool.vertexCount > terrainVertices) {
        vertexPool.positions.resize(3u * terrainVertices);
        vertexPool.normals.resize(3u * terrainVertices);
        vertexPool.texCoords0.resize(2u * terrainVertices);
        vertexPool.texCoords1.resize(2u * terrainVertices);
        vertexPool.vertexCount = terrainVertices;
    }
    return 0;
}
