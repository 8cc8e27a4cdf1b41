// Tests for the mission checks: each problem of a script or a levels file reported at its line, and
// what a clean script's commands are said to mean.
#include "game/mission_check.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <string>

#include "common/regular_file.h"
#include "support/data_folders.h"
#include "support/irregular_paths.h"
#include "support/temp_folder.h"

namespace {

// Every station but 4, and a font whose glyphs are 10 pixels wide (the full stop 1 pixel) and
// which lacks the sharp s, so that widths and missing glyphs are easy to reach.
struct FakeRules {
    GlyphTable font;
    ScriptCheckRules rules;
    FakeRules() {
        // The index is the byte value of a character as an int, so bytes above 127 such as 0xDF
        // compare correctly; a plain char could be negative there and never match.
        for (int c = 0; c < GlyphTable::glyphCount; ++c) {
            font.hasGlyph[c] = c != 0xDF;
            font.advance[c] = c == '.' ? 1 : 10;
        }
        // With station 4 switched off, MOLO4 must be reported, while the stations 0, 3, 5 and 6
        // used by other scripts pass.
        for (int s = 0; s < ScriptCheckRules::stationCount; ++s) rules.stations[s] = s != 4;
        // The rules point at the font inside this same object. A copied FakeRules would still
        // point at the font of the one it was copied from, so the tests build it in place and hand
        // its rules on from there.
        rules.font = &font;
    }
};

// Steps on by one character after each find, so overlapping matches would count too. Counting
// "problem: " with its colon leaves out the closing summary, which says "1 problem" or "no
// problems".
int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(MissionCheckTest, EachProblemIsReportedOnceAtItsLine) {
    const FakeRules fake;
    // The empty third line ends the block. Without it a broken line put behind would be read as
    // the block's text and give a different problem.
    const std::string ok = "*\nok\n\n";  // three clean lines before most broken parts
    struct Case {
        const char* what;
        std::string script;
        int line;             // where the problem is reported; 0 for the whole file
        const char* message;  // what it says after "problem: "; empty for a clean script
    };
    // Each broken script breaks one rule and keeps within the others. At 10 pixels a letter, 29
    // letters make 290 pixels: just fitting a panel, too wide for a goal with its 280. The 256
    // full stops are only 256 pixels wide, so the length limit alone is met. Messages may stop
    // early, as they are searched for within the report.
    const Case cases[] = {
        {"a seventh line", "*\n1\n2\n3\n4\n5\n6\n7\n", 8, "a block keeps six lines: this line is dropped"},
        {"two lines too many", "*\n1\n2\n3\n4\n5\n6\n7\n8\n\nG\ng\n", 8,
         "a block keeps six lines: this line and the 1 line after it are dropped"},
        {"a fourth goal line", "G\na\nb\nc\nd\n", 5, "a goal shows three lines: this line is never shown"},
        {"a station no pier or buoy has", "MOLO4\nHere.\n", 1, "no pier or buoy has station 4"},
        {"a blank where the digit belongs", "MOLO 3\nHere.\n", 1,
         "column 5 holds \" \", not a station digit; the game waits for station 0"},
        {"a pier line too short for its digit", "M 3\nHere.\n", 1,
         "the line ends before column 5, where the station digit belongs"},
        {"a line that is no command", ok + "hello\n", 4, "\"hello\" is no command"},
        {"a command behind a blank", ok + " G\n", 4, "\" G\" is no command"},
        {"a command swallowed by the block above", "*\nHi\nG\nGoal\n", 3,
         "\"G\" is read as text of the block at line 1: an empty line must end a block"},
        {"a pier target swallowed", "*\nHi\nMOLO3\nHere.\n", 3, "\"MOLO3\" is read as text of the block at line 1"},
        {"a byte outside Windows-1250", "*\nbad \x98 byte\n", 2, "byte 0x98 is not Windows-1250"},
        {"a line saved as UTF-8", "*\nP\xC5\x99\xC3\xADli\xC5\xA1\n", 2, "the line is written in UTF-8"},
        {"a letter the text mapping leaves out", "G\n\xA3od\xEF\n", 2,
         "\"\xC5\x81\" (byte 0xA3) cannot be drawn: beyond Latin-1 the game draws only the Czech letters"},
        {"a tab", "*\na\tb\n", 2, "a control character (byte 0x09) cannot be drawn"},
        {"a glyph the font lacks", "MOLO3\nStra\xDF" "e\n", 2, "the font has no \"\xC3\x9F\" (byte 0xDF)"},
        {"a panel line too wide", "*\n" + std::string(30, 'a') + "\n", 2,
         "the line is 300 pixels wide and runs out of its panel (room for 290)"},
        {"a goal line too wide", "G\n" + std::string(29, 'a') + "\n", 2,
         "the line is 290 pixels wide and runs out of its panel (room for 280)"},
        {"a line longer than is drawn", "*\n" + std::string(256, '.') + "\n", 2,
         "the line has 256 characters; only the first 255 are drawn"},
        {"no commands at all", "# only a comment\n\n", 0, "no commands; the mission is over at once"},
        // Clean scripts: the limits themselves, Czech letters, comments and Windows line ends.
        {"six lines, a panel line and a goal line just fitting",
         "# comment\n*\n1\n2\n3\n4\n5\n" + std::string(29, 'a') + "\n\nG\n" + std::string(28, 'a') + "\n", 0, ""},
        {"the Czech letters", "*\n\x8A\x8D\x8E\x9A\x9D\x9E\xC8\xCC\xCF\xD2\xD8\xD9\xE8\xEC\xEF\xF2\xF8\xF9\n\xE1\xE9\xED\xF3\xFA\xFD\n",
         0, ""},
        {"carriage returns", "*\r\nHello\r\n\r\nMOLO6\r\nHome.\r\n", 0, ""},
        {"a letter M starting a text line", "*\nMarta waves\nM. says hi\n", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.write("script.dat", c.script);
        std::ostringstream out;
        const int problems = checkMissionScript(path, fake.rules, out);
        const std::string report = out.str();
        // An empty message marks a clean script: it must give no problem at all, and the checks
        // for a broken one below are skipped.
        if (*c.message == '\0') {
            EXPECT_EQ(problems, 0) << report;
            EXPECT_EQ(countOf(report, "problem: "), 0) << report;
            EXPECT_NE(report.find(", no problems\n"), std::string::npos) << report;
            continue;
        }
        EXPECT_EQ(problems, 1) << report;
        EXPECT_EQ(countOf(report, "problem: "), 1) << report;
        const std::string where = path + (c.line ? ":" + std::to_string(c.line) : std::string()) + ": problem: ";
        // Place and message are searched for as one string, so the right message at a wrong line
        // fails.
        EXPECT_NE(report.find(where + c.message), std::string::npos) << report;
        if (c.line) {
            EXPECT_NE(report.find(", 1 problem\n"), std::string::npos) << report;
        }
    }
}

TEST(MissionCheckTest, CommandsAreExplainedInTheOrderOfTheirLines) {
    const FakeRules fake;
    TempFolder folder;
    const std::string path = folder.write("s.dat", "# home\n*\nHello\nthere\n\nG\nGo to 5\n\nMOLO5\n\nM   x\nok\nhello\n");
    std::ostringstream out;
    EXPECT_EQ(checkMissionScript(path, fake.rules, out), 1);
    const std::string p = path + ":";
    EXPECT_EQ(out.str(), p + "2: message: a panel of 2 lines\n" +  //
                             p + "6: goal: \"Go to 5\"\n" +        //
                             p + "9: dock at station 5 (a buoy), then no panel\n" +
                             p + "11: dock at station 0 (a pier), then a panel of 2 lines\n" +
                             p + "11: problem: column 5 holds \"x\", not a station digit; the game waits for station 0\n" +
                             path + ": 4 commands, 1 problem\n");

    // A script without a pier target says that it ends with its panels; an unreadable one is a problem.
    const std::string panelsOnly = folder.write("p.dat", "*\nJust news.\n");
    std::ostringstream news;
    // Having no station to dock at is told in the summary but is not counted as a problem.
    EXPECT_EQ(checkMissionScript(panelsOnly, fake.rules, news), 0);
    EXPECT_NE(news.str().find("1 command, no station to dock at"), std::string::npos) << news.str();
}

TEST(MissionCheckTest, AFileTheGameDoesNotReadIsOneProblemThatSaysWhy) {
    const FakeRules fake;
    TempFolder folder;
    folder.write("folder/inside.dat", "*\nHi\n");
    // One byte over the size of a text file the game reads, as a script and as a levels file.
    const std::string huge = folder.write("huge.dat", "*\nHi\n\n" + std::string(textFileCap, '#'));
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {folder.file("none.dat"), "there is no such file"},
        {folder.file("folder"), "not a regular file"},
        {huge, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string expected = c.path + ": problem: the file cannot be read: " + c.why;
        std::ostringstream script, levels;
        EXPECT_EQ(checkMissionScript(c.path, fake.rules, script), 1);
        EXPECT_EQ(script.str().compare(0, expected.size(), expected), 0) << script.str();
        EXPECT_EQ(countOf(script.str(), "\n"), 1) << script.str();
        EXPECT_EQ(checkLevelsFile(c.path, fake.rules, levels), 1);
        EXPECT_EQ(levels.str().compare(0, expected.size(), expected), 0) << levels.str();
    }
}

TEST(MissionCheckTest, LevelsFilesNameScriptsInTheGameFolderAndEndWithC) {
    const FakeRules fake;
    TempFolder game;
    const DataFolders installed(game.path, "");
    game.write("data/levels/a.dat", "*\nOne\n\nMOLO3\nThere.\n");
    game.write("data/levels/b.dat", "*\n1\n2\n3\n4\n5\n6\n7\n");
    ASSERT_EQ(symlink("b.dat", game.file("data/levels/also-b.dat").c_str()), 0);
    struct Case {
        const char* what;
        const char* levels;
        int problems;
        const char* expected;  // a line the report must hold, after the levels file's path
    };
    const Case cases[] = {
        {"a good list", "data/levels/t.dat\ndata/levels/a.dat\ncredits\n", 0, ":2: mission 1: data/levels/a.dat\n"},
        {"line 1 is never read", "data/levels/missing.dat\ndata/levels/a.dat\ncredits\n", 0,
         ":1: not read: mission 0 is always the tutorial"},
        {"the end line", "t\ndata/levels/a.dat\ncredits\n", 0, ":3: the end of the game: the credits\n"},
        {"a missing script", "t\ndata/levels/a.dat\ndata/levels/gone.dat\ncredits\n", 1,
         ":3: problem: mission 2: there is no script \"data/levels/gone.dat\" in "},
        {"an empty line", "t\n\ndata/levels/a.dat\nc\n", 1, ":2: problem: mission 1: the line names no script"},
        {"no end line", "t\ndata/levels/a.dat\n", 1,
         ":2: problem: no line begins with \"c\"; after the last mission the game finds no line and ends by the "
         "missing-line rule"},
        {"a line after the end", "t\ndata/levels/a.dat\ncredits\ndata/levels/a.dat\n", 1,
         ":4: problem: never read, the game has ended at line 3"},
        {"the problems of a named script", "t\ndata/levels/b.dat\ncredits\n", 1,
         "  data/levels/b.dat:8: problem: a block keeps six lines"},
        {"an empty file", "", 1, ":1: problem: no line begins with \"c\""},
        {"a script named again", "t\ndata/levels/b.dat\ndata/levels/also-b.dat\ncredits\n", 1,
         ":3: mission 2: data/levels/also-b.dat, the script checked at line 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder elsewhere;
        const std::string path = elsewhere.write("levels.dat", c.levels);
        std::ostringstream out;
        EXPECT_EQ(checkLevelsFile(path, fake.rules, out), c.problems) << out.str();
        const std::string expected = c.expected[0] == ' ' ? std::string(c.expected) : path + c.expected;
        EXPECT_NE(out.str().find(expected), std::string::npos) << out.str();
        EXPECT_EQ(countOf(out.str(), "problem: "), c.problems) << out.str();
    }
}

// Installed, the checks look each file up as the game does, the player's data folder first, and
// say for each where it came from; a line outside the data folders is a problem of its own.
TEST(MissionCheckTest, InstalledTheChecksSayWhichFolderEachFileCameFrom) {
    const FakeRules fake;
    TempFolder installed, player;
    const DataFolders folders(installed.path, player.path);
    const std::string script = "*\nHi\n\nMOLO3\nThere.\n";
    player.write("data/levels/mine.dat", script);
    installed.write("data/levels/theirs.dat", script);
    installed.write("data/levels/both.dat", "*\n1\n2\n3\n4\n5\n6\n7\n");
    player.write("data/levels/both.dat", script);
    installed.write("data/levels/piped.dat", script);
    ASSERT_TRUE(makeUnboundedFile(player.file("data/levels/piped.dat"), Unbounded::Fifo));
    const std::string levels = "data/levels/levels_eng.dat";
    player.write(levels,
                 "t\ndata/levels/mine.dat\ndata/levels/theirs.dat\ndata/levels/both.dat\ndata/levels/piped.dat\n"
                 "data/levels/gone.dat\n../outside.dat\n" + installed.file("data/levels/theirs.dat") + "\ncredits\n");
    installed.write(levels, "t\ncredits\n");

    std::ostringstream out;
    EXPECT_EQ(checkLevelsFile(levels, fake.rules, out), 3) << out.str();
    const std::string report = out.str();
    const std::string fromPlayer = ": from the player's data folder, " + player.path + "/data/levels/";
    const std::string fromInstalled = ": from the installed data, " + installed.path + "/data/levels/";
    const std::string expected[] = {
        levels + fromPlayer + "levels_eng.dat\n",
        levels + ":2: mission 1: data/levels/mine.dat\n  data/levels/mine.dat" + fromPlayer + "mine.dat\n",
        levels + ":3: mission 2: data/levels/theirs.dat\n  data/levels/theirs.dat" + fromInstalled + "theirs.dat\n",
        // The player's clean script stands over the installed one with its seven-line block.
        "  data/levels/both.dat" + fromPlayer + "both.dat\n", "  data/levels/both.dat: 2 commands, no problems\n",
        "  data/levels/piped.dat: the player's " + player.path + "/data/levels/piped.dat is passed over (not a regular "
        "file)\n  data/levels/piped.dat" + fromInstalled + "piped.dat\n",
        levels + ":6: problem: mission 5: there is no script \"data/levels/gone.dat\" in " + player.path + " or " +
            installed.path + ";",
        levels + ":7: problem: mission 6: \"../outside.dat\" is outside the data folders",
        levels + ":8: problem: mission 7: \"" + installed.file("data/levels/theirs.dat") + "\" is outside the data folders",
    };
    for (const std::string& line : expected) EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    EXPECT_EQ(countOf(report, "problem: "), 3) << report;

    // A script named on the command line by its data name is looked up too; by its path it is
    // read as it stands, without a word on folders.
    std::ostringstream named, byPath;
    EXPECT_EQ(checkMissionScript("data/levels/both.dat", fake.rules, named), 0);
    EXPECT_EQ(named.str().rfind("data/levels/both.dat" + fromPlayer + "both.dat\n", 0), 0u) << named.str();
    EXPECT_EQ(checkMissionScript(installed.file("data/levels/both.dat"), fake.rules, byPath), 1);
    EXPECT_EQ(byPath.str().find("from the"), std::string::npos) << byPath.str();
}

// A list that names one script on every line, by several names and links: the script is checked
// and its problems counted once, and every other line takes one line of the report.
TEST(MissionCheckTest, AScriptNamedOnManyLinesIsCheckedOnce) {
    const FakeRules fake;
    TempFolder game;
    const DataFolders installed(game.path, "");
    const std::string script = game.write("data/levels/b.dat", "*\n1\n2\n3\n4\n5\n6\n7\n");
    ASSERT_EQ(symlink(script.c_str(), game.file("data/levels/link.dat").c_str()), 0);
    ASSERT_EQ(symlink("levels", game.file("data/more").c_str()), 0);
    ASSERT_EQ(link(script.c_str(), game.file("data/levels/hard.dat").c_str()), 0);
    const char* const names[] = {"data/levels/b.dat", "data/levels/link.dat", "data/more/b.dat",
                                 "data/more/link.dat", "data/levels/hard.dat"};
    const int missions = 2000;
    std::string levels = "t\n";
    for (int k = 0; k < missions; ++k) levels += std::string(names[k % 5]) + "\n";
    TempFolder elsewhere;
    const std::string path = elsewhere.write("levels.dat", levels + "credits\n");
    std::ostringstream out;
    EXPECT_EQ(checkLevelsFile(path, fake.rules, out), 1);
    const std::string report = out.str();
    EXPECT_EQ(countOf(report, "problem: "), 1);
    EXPECT_EQ(countOf(report, "a block keeps six lines"), 1);
    EXPECT_EQ(countOf(report, ", the script checked at line 2\n"), missions - 1);
    EXPECT_NE(report.find(path + ": " + std::to_string(missions) + " missions, 1 problem\n"), std::string::npos)
        << report.substr(report.size() - 200);
    // One line for each line of the list (the tutorial's, the missions', the end), the script's
    // own four (the data it came from, its panel, its problem, its sum) once, and the sum of the list.
    EXPECT_EQ(countOf(report, "\n"), 1 + missions + 1 + 4 + 1);
}

}  // namespace
