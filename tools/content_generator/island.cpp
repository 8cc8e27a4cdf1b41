// Content generator, island: not written yet.
#include "world_steps.h"

bool generateIsland(const GeneratorPaths&) { return true; }
