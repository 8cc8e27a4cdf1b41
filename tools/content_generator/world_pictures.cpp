// Content generator, world_pictures: not written yet.
#include "world_steps.h"

bool generateWorldPictures(const GeneratorPaths&) { return true; }
