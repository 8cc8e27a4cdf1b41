// Fuzz target: the mission checks on any script and any levels file, with every station and a font
// table of made-up widths, so every check runs.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_input.h"
#include "game/mission_check.h"

namespace {

// Whether the report's last line, its summary, says that no problem was found.
bool summedUpClean(const std::string& report) {
    const std::string end = ", no problems\n";
    if (report.size() < end.size() || report.compare(report.size() - end.size(), end.size(), end) != 0) return false;
    // A quoted line of the file may hold the same words; the summary is the last line alone.
    const std::size_t lastLine = report.rfind('\n', report.size() - 2);
    return report.find("problem: ", lastLine == std::string::npos ? 0 : lastLine) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GlyphTable font;
    static ScriptCheckRules rules;
    static bool ready = false;
    if (!ready) {
        for (int c = 0; c < GlyphTable::glyphCount; ++c) {
            font.hasGlyph[c] = c % 7 != 0;
            font.advance[c] = c % 13;
        }
        for (int s = 0; s < ScriptCheckRules::stationCount; ++s) rules.stations[s] = s % 3 != 0;
        rules.font = &font;
        ready = true;
    }
    const char* path = writeFuzzInput(data, size);
    std::ostringstream script;
    const int scriptProblems = checkMissionScript(path, rules, script);
    fuzzCheck((scriptProblems == 0) == summedUpClean(script.str()), "a script is summed up clean only without problems");
    // The same bytes as a levels file: its lines name files in the fuzz folder, or nothing.
    std::ostringstream levels;
    const int levelsProblems = checkLevelsFile(path, rules, levels);
    fuzzCheck((levelsProblems == 0) == summedUpClean(levels.str()), "a levels file is summed up clean only without problems");
    fuzzCheck(levelsProblems > 0 || levels.str().find(": the end of the game: the credits\n") != std::string::npos,
              "a levels file without an end line is a problem");
    return 0;
}
