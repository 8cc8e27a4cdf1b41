// Test support: the example mission of docs/missions.md, as a player would copy it out.
#pragma once

#include <string>

// The lines of the first fenced block under the guide's heading "## A complete example", each
// ended by a line feed; empty when the guide or the example is missing.
std::string missionsGuideExample();

// What the guide shows a command printing: the indented lines after its line "    $ command",
// without their indent, each ended by a line feed; empty when the guide does not show it.
std::string missionsGuideOutput(const std::string& command);
