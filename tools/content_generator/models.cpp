// Content generator, models: not written yet.
#include "world_steps.h"

bool generateModels(const GeneratorPaths&) { return true; }
