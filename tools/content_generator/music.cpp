// Content generator, music: not written yet.
#include "generator.h"

bool generateMusic(const GeneratorPaths&) { return true; }
