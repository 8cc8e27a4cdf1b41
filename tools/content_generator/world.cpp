// Content generator, world: the island, its pictures and models, and the scenery file.
#include "generator.h"
#include "world_steps.h"

bool generateWorld(const GeneratorPaths& paths) {
    return generateIsland(paths) && generateWorldPictures(paths) && generateModels(paths);
}
