// Test support: a strict reader of the mission script format, kept apart from the game's own
// loader, that also reports what the game would silently skip.
#pragma once

#include <string>
#include <vector>

#include "game/mission_queue.h"

struct ScriptCommand {
    int code;                        // the game's command code: a pier number, CommandMessage or CommandGoal
    std::vector<std::string> lines;  // the kept lines, at most blockLineCount
    int blockLength;                 // every non-empty line of the block, dropped ones too
    int lineNumber;                  // of the command line, counting from 1
};

struct Script {
    bool opened = false;
    std::vector<ScriptCommand> commands;
    // Lines the game ignores although they look meant to be shown or obeyed: text outside a block
    // (usually a panel split by a stray empty line) or a command line swallowed by the block above.
    std::vector<std::string> suspicious;
    bool hasCarriageReturn = false;
};

// The text's lines, split at line ends.
std::vector<std::string> splitLines(const std::string& text);
// The whole file; opened says whether it could be read.
std::string readFile(const std::string& path, bool& opened);

Script parseScript(const std::string& text);
// An unopened, empty script when the file cannot be read.
Script readScript(const std::string& path);
// The command codes in order, for failure messages: "100 120 7 ".
std::string describeCodes(const Script& script);

// One language's mission files in the run folder: its levels list and its tutorial.
struct ScriptLanguage {
    const char* name;
    const char* levelsFile;
    const char* tutorial;
};
// Czech (the game's language 0), then English.
extern const ScriptLanguage scriptLanguages[2];

// The lines of the language's levels list.
std::vector<std::string> readLevels(const ScriptLanguage& language);
// The language's scripts in mission order: the tutorial, then every levels entry up to the one
// that ends the game.
std::vector<std::string> campaignScriptPaths(const ScriptLanguage& language);
