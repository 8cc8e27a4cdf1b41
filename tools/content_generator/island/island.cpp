// Content generator, island: the heightmap, the terrain colour map, the HUD map and data.txt.
#include <cstdio>

#include "island/island_heights.h"
#include "island/island_pictures.h"
#include "island/island_scenery.h"
#include "world_steps.h"

// Draws three textures and the scenery file from one shared island design, so all four describe
// the same ground, and reports failure if the folder or a file cannot be written.
bool generateIsland(const GeneratorPaths& paths) {
    const std::string textures = paths.dataDir + "/textures";
    if (!makeFolders(textures)) {
        std::fprintf(stderr, "cannot create %s\n", textures.c_str());
        return false;
    }
    const IslandHeights& island = theIsland();
    // The first failed write stops the chain, so the files after it are not written.
    return writeCanvas(heightmapCanvas(island), textures + "/heightmap4.bmp") &&
           writeCanvas(terrainColourCanvas(island), textures + "/terrain4.bmp") &&
           writeCanvas(mapCanvas(island), textures + "/mapa.bmp") &&
           writeSceneryFile(paths.dataDir + "/data.txt", island);
}
