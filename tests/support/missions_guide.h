// Test support: the example mission of docs/missions.md, as a player would copy it out.
#pragma once

#include <string>

// The lines of the first fenced block under the guide's heading "## A complete example", each
// ended by a line feed; empty when the guide or the example is missing.
std::string missionsGuideExample();
