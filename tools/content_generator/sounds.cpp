// Content generator, sounds: not written yet.
#include "generator.h"

bool generateSounds(const GeneratorPaths&) { return true; }
