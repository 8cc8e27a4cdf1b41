// Island scenery: the placement file that dresses the piers and beaches.
#pragma once

#include <string>

#include "island/island_heights.h"

// Writes data/data.txt; false after printing why when it cannot be written.
bool writeSceneryFile(const std::string& path, const IslandHeights& island);
