// Content generator, island: the heightmap, the terrain colour map, the HUD map and data.txt.
#include <cstdio>

#include "island/island_heights.h"
#include "island/island_pictures.h"
#include "island/island_scenery.h"
#include "resources/bmp_file.h"
#include "world_steps.h"

namespace {

bool writePicture(const std::string& path, int size, const std::vector<std::uint8_t>& bgr) {
    if (writeBitmap(path, size, size, bgr)) return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

bool generateIsland(const GeneratorPaths& paths) {
    const std::string textures = paths.dataDir + "/textures";
    if (!makeFolders(textures)) {
        std::fprintf(stderr, "cannot create %s\n", textures.c_str());
        return false;
    }
    const IslandHeights island = designIsland();
    return writePicture(textures + "/heightmap4.bmp", islandGridSize, heightmapPixels(island)) &&
           writePicture(textures + "/terrain4.bmp", terrainColourSize, terrainColourPixels(island)) &&
           writePicture(textures + "/mapa.bmp", mapPictureSize, mapPixels(island)) &&
           writeSceneryFile(paths.dataDir + "/data.txt", island);
}
