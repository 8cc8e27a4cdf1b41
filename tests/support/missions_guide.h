// Test support: the example mission of docs/missions.md, as a player would copy it out.
#pragma once

#include <string>

// The lines of the first fenced block under the guide's heading (such as "## A complete
// example"), each ended by a line feed; empty when the guide or the block is missing.
std::string missionsGuideBlock(const std::string& heading);

// The example mission: the block under "## A complete example".
std::string missionsGuideExample();

// The levels file the guide has a player write beside the example: the block under "## Adding a
// mission to the installed game".
std::string missionsGuidePlayersLevels();

// What the guide shows a command printing: the indented lines after its line "    $ command",
// without their indent, each ended by a line feed; empty when the guide does not show it.
std::string missionsGuideOutput(const std::string& command);
