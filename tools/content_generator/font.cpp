// Content generator, font: not written yet.
#include "generator.h"

bool generateFont(const GeneratorPaths&) { return true; }
