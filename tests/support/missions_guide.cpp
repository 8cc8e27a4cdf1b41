// Test support: the missions guide's example read from the source tree.
#include "support/missions_guide.h"

#include <sstream>

#include "support/source_tree.h"

// Cuts pieces out of docs/missions.md, each in one forward pass over its lines. A heading or a
// prompt line must match as a whole line, and copying starts on a later line. Without a match the
// result stays empty.
std::string missionsGuideBlock(const std::string& heading) {
    std::istringstream guide(sourceText("docs/missions.md"));
    std::string line, example;
    bool inSection = false, inBlock = false;
    while (std::getline(guide, line)) {
        if (!inSection) {
            inSection = line == heading;
        } else if (!inBlock) {
            // The prefix match lets an opening fence carry a language tag; the closing one must be
            // bare.
            inBlock = line.rfind("```", 0) == 0;
        } else if (line == "```") {
            break;
        } else {
            example += line + "\n";
        }
    }
    return example;
}

std::string missionsGuideExample() { return missionsGuideBlock("## A complete example"); }

std::string missionsGuidePlayersLevels() { return missionsGuideBlock("## Adding a mission to the installed game"); }

std::string missionsGuideOutput(const std::string& command) {
    std::istringstream guide(sourceText("docs/missions.md"));
    const std::string indent = "    ";
    std::string line, output;
    bool found = false;
    while (std::getline(guide, line)) {
        if (!found) {
            found = line == indent + "$ " + command;
        } else if (line.compare(0, indent.size(), indent) == 0) {
            output += line.substr(indent.size()) + "\n";
        } else {
            // A line without the full indent, an empty one included, ends the output.
            break;
        }
    }
    return output;
}
