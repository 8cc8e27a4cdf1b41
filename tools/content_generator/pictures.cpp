// Content generator, pictures: not written yet.
#include "generator.h"

bool generatePictures(const GeneratorPaths&) { return true; }
