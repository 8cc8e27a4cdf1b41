// Tests for the mission checks on the generated content: every script of both languages is clean
// against the game's own stations and font, and so is the example of docs/missions.md; the game's
// executable runs the checks without a display and says by its exit status whether it found problems.
#include "game/mission_check.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "support/missions_guide.h"
#include "support/temp_folder.h"

namespace {

// Runs the game's executable with the arguments and no display; its output and exit status.
int runGame(const std::string& arguments, std::string& output) {
    const char* binary = std::getenv("GAME_BINARY");
    // A missing GAME_BINARY gives -1, a status no case expects, so the test then fails instead of
    // passing unrun.
    if (!binary) return -1;
    // The shell splits the unquoted arguments at spaces: "--check-levels a b" reaches the game as
    // three arguments, and a path with a space would break apart too. Stderr joins stdout so that
    // messages on either stream are captured.
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + binary + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    output.clear();
    // Reads until fread returns 0, so the game has closed its output before pclose waits for it.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, so it has to be unpacked; a game killed by
    // a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MissionCheckContentTest, EveryGeneratedScriptAndTheGuidesExampleAreClean) {
    GlyphTable font;
    const ScriptCheckRules rules = gameCheckRules(font);
    ASSERT_NE(rules.font, nullptr) << "the game's font was not read";
    for (int station = 0; station < ScriptCheckRules::stationCount; ++station)
        EXPECT_TRUE(rules.stations[station]) << "station " << station;
    for (const char* levels : {"data/levels/levels_czech.dat", "data/levels/levels_eng.dat"}) {
        std::ostringstream out;
        EXPECT_EQ(checkLevelsFile(levels, rules, out), 0) << out.str();
        EXPECT_NE(out.str().find(": 9 missions, no problems\n"), std::string::npos) << out.str();
    }
    for (const char* tutorial : {"data/levels/czech/tutorial.dat", "data/levels/english/tutorial.dat"}) {
        std::ostringstream out;
        EXPECT_EQ(checkMissionScript(tutorial, rules, out), 0) << out.str();
    }
    const std::string example = missionsGuideExample();
    ASSERT_NE(example.find("MOLO"), std::string::npos) << "no example in docs/missions.md";
    TempFolder folder;
    std::ostringstream out;
    EXPECT_EQ(checkMissionScript(folder.write("example.dat", example), rules, out), 0) << out.str();
}

TEST(MissionCheckContentTest, TheGuideShowsWhatTheCheckOfItsExamplePrints) {
    const std::string named = "data/levels/english/wreck.dat";
    const std::string shown = missionsGuideOutput("cd build/run && ../baycourier --check-mission " + named);
    ASSERT_FALSE(shown.empty()) << "docs/missions.md shows no check of its example";
    TempFolder folder;
    const std::string path = folder.write("wreck.dat", missionsGuideExample());
    GlyphTable font;
    std::ostringstream out;
    checkMissionScript(path, gameCheckRules(font), out);
    // The guide names the file where a player would save it.
    std::string printed = out.str();
    for (std::size_t at = printed.find(path); at != std::string::npos; at = printed.find(path, at + named.size()))
        printed.replace(at, path.size(), named);
    EXPECT_EQ(printed, shown);
}

TEST(MissionCheckContentTest, TheGameChecksWithoutADisplayAndExitsByWhatItFound) {
    TempFolder folder;
    const std::string clean = folder.write("clean.dat", "*\nHello\n\nMOLO6\nHome.\n");
    const std::string broken = folder.write("broken.dat", "*\n1\n2\n3\n4\n5\n6\n7\n");
    const std::string levels = folder.write("levels.dat", "t\n" + clean + "\n");
    struct Case {
        std::string arguments;
        int status;
        std::string expected;
    };
    const Case cases[] = {
        {"--check-mission " + clean, 0, clean + ": 2 commands, no problems\n"},
        {"--check-mission " + broken, 1, broken + ":8: problem: a block keeps six lines"},
        {"--check-levels " + levels, 1, levels + ":2: problem: no line begins with \"c\""},
        {"--check-levels data/levels/levels_eng.dat", 0, "data/levels/levels_eng.dat: 9 missions, no problems\n"},
        // A check without its file is a usage error (tests/app/command_line_test.cpp has the rest).
        {"--check-mission", 2, "baycourier: option '--check-mission' needs a FILE\n"},
        {"--check-levels a b", 2, "baycourier: unexpected argument 'b'\n"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(runGame(c.arguments, output), c.status) << c.arguments << "\n" << output;
        EXPECT_NE(output.find(c.expected), std::string::npos) << c.arguments << "\n" << output;
        EXPECT_EQ(output.find("cannot be read"), std::string::npos) << output;
    }
}

}  // namespace
