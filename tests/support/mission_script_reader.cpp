// Test support: the strict mission script reader.
#include "support/mission_script_reader.h"

#include <fstream>
#include <sstream>

#include "game/mission_queue.h"

// Turns mission script text into commands with their text blocks, and lists a language's scripts
// in order. readScript passes the file's text to parseScript, which walks the split lines with a
// single index: a command line opens a block that runs to the next empty line or the end of the
// text. Files are read as raw bytes, so a carriage return stays on its line, and a line holding
// nothing else does not count as empty and ends no block.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string readFile(const std::string& path, bool& opened) {
    std::ifstream in(path, std::ios::binary);
    opened = static_cast<bool>(in);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

namespace {

// Stricter than parseScript, which goes by the first letter alone: inside a block, ordinary text
// starting with M or G should not be reported.
bool looksLikeCommand(const std::string& line) {
    return line == "*" || line == "G" || (line.size() == 5 && line.compare(0, 4, "MOLO") == 0);
}

// The pier number of an "M" line: the fifth character as a digit, 0 otherwise.
int pierNumber(const std::string& line) {
    // "MOLO7" gives 7, "MOLO12" gives 1 and a bare "M" gives 0.
    if (line.size() < 5 || line[4] < '0' || line[4] > '9') return 0;
    return line[4] - '0';
}

}  // namespace

Script parseScript(const std::string& text) {
    Script script;
    script.opened = true;
    script.hasCarriageReturn = text.find('\r') != std::string::npos;
    const std::vector<std::string> lines = splitLines(text);
    std::size_t at = 0;
    while (at < lines.size()) {
        const std::string& line = lines[at];
        const int lineNumber = static_cast<int>(at) + 1;
        ++at;
        int code;
        if (!line.empty() && line[0] == '*') {
            code = CommandMessage;
        } else if (!line.empty() && line[0] == 'G') {
            code = CommandGoal;
        } else if (!line.empty() && line[0] == 'M') {
            code = pierNumber(line);
        } else {
            // Outside a block, empty lines and lines starting with # are skipped without a report.
            if (!line.empty() && line[0] != '#')
                script.suspicious.push_back("line " + std::to_string(lineNumber) + " \"" + line + "\" is ignored");
            continue;
        }
        ScriptCommand command{code, {}, 0, lineNumber};
        // Only an empty line stops the block, so "MOLO3" followed directly by "G" yields one
        // command with code 3 and "G" as its text, plus a suspicious entry.
        while (at < lines.size() && !lines[at].empty()) {
            if (looksLikeCommand(lines[at]))
                script.suspicious.push_back("line " + std::to_string(at + 1) + " \"" + lines[at] +
                                            "\" is text of the block above");
            // Lines past blockLineCount are dropped but still counted in blockLength, so a caller
            // can tell that a block was too long.
            if (command.lines.size() < blockLineCount) command.lines.push_back(lines[at]);
            ++command.blockLength;
            ++at;
        }
        if (at < lines.size()) ++at;  // the empty line that ends the block
        script.commands.push_back(command);
    }
    return script;
}

Script readScript(const std::string& path) {
    bool opened = false;
    const std::string text = readFile(path, opened);
    if (!opened) return Script{};
    return parseScript(text);
}

std::string describeCodes(const Script& script) {
    std::string codes;
    for (const ScriptCommand& command : script.commands) codes += std::to_string(command.code) + " ";
    return codes;
}

const ScriptLanguage scriptLanguages[2] = {
    {"Czech", "data/levels/levels_czech.dat", "data/levels/czech/tutorial.dat"},
    {"English", "data/levels/levels_eng.dat", "data/levels/english/tutorial.dat"},
};

std::vector<std::string> readLevels(const ScriptLanguage& language) {
    bool opened = false;
    return splitLines(readFile(language.levelsFile, opened));
}

std::vector<std::string> campaignScriptPaths(const ScriptLanguage& language) {
    std::vector<std::string> paths{language.tutorial};
    const std::vector<std::string> levels = readLevels(language);
    // The first line of the levels list is not taken as a script, and the first entry starting
    // with c ends the list without being added. An unreadable list gives no lines, which leaves
    // just the tutorial.
    for (std::size_t k = 1; k < levels.size(); ++k) {
        if (!levels[k].empty() && levels[k][0] == 'c') break;
        paths.push_back(levels[k]);
    }
    return paths;
}
