// Content generator: the parts of the world step.
#pragma once

#include "generator.h"

// heightmap4.bmp, terrain4.bmp, mapa.bmp and data/data.txt
bool generateIsland(const GeneratorPaths& paths);
// detail, water, wave, sky-box faces and the particle sprite
bool generateWorldPictures(const GeneratorPaths& paths);
// every model under data/models/ with its textures
bool generateModels(const GeneratorPaths& paths);
