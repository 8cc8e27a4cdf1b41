// Content generator, world: not written yet.
#include "generator.h"

bool generateWorld(const GeneratorPaths&) { return true; }
