// Content generator, missions: not written yet.
#include "generator.h"

bool generateMissions(const GeneratorPaths&) { return true; }
