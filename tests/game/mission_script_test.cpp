// Tests for mission scripts: the line kinds and blocks, the levels file, and one mission run to the next.
#include "game/mission_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/diagnostic_log.h"
#include "common/game_flags.h"
#include "common/regular_file.h"
#include "game/hud.h"
#include "game/saved_game.h"
#include "physics/boat.h"
#include "support/mission_state.h"
#include "support/irregular_paths.h"

namespace {

// The mission fixture with a damaged boat, to see that a script load repairs it.
class MissionScriptTest : public MissionFixture {
protected:
    // The base class prepares first, so the 40 set after it is what each test starts with. Any
    // value below 100 would do, since a load is expected to bring the condition to exactly 100.
    void SetUp() override {
        MissionFixture::SetUp();
        playerBoat.boatCondition = 40;
    }
};

// Each expected command reads as its code, a colon and six text slots split by bars, with unused
// slots empty. A message has code 100 and a goal 120, while a pier command uses the pier's own
// digit, so "M   7" followed by "Arrived." gives "7: Arrived.|||||".
TEST_F(MissionScriptTest, LineKindsAndBlocksBecomeCommandsInFileOrder) {
    // The commands must match in number, order and text, and the log must match as a whole, so a
    // case with an empty log also checks that nothing was written.
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::string> commands;
        const char* log;
    };
    // In the seven-line case the line "7" finds no free slot and is dropped, the blank line closes
    // the block, and the next "*" opens a second message instead of becoming text. Without that
    // blank line the "*" would be text, as the later case with "*" inside a block shows.
    const Case cases[] = {
        {"a block ending at the end of the file", "*\nHello\nWorld", {"100: Hello|World||||"}, ""},
        {"seven lines kept to six, then two messages in a row",
         "*\n1\n2\n3\n4\n5\n6\n7\n\n*\nnext\n",
         {"100: 1|2|3|4|5|6", "100: next|||||"},
         ""},
        {"a goal keeps lines 4 to 6", "G\ng1\ng2\ng3\ng4\ng5\n", {"120: g1|g2|g3|g4|g5|"}, ""},
        {"a pier digit", "M   7\nArrived.\n", {"7: Arrived.|||||"}, "MOLO : 7   7\n"},
        {"the digit at index 4, the rest unused", "MOLO3 and more\n\n", {"3: |||||"}, "MOLO : 3   3\n"},
        {"a pier that is no digit", "M   x\nHere.\n", {"0: Here.|||||"}, "MOLO : 0   x\n"},
        {"a pier line too short for a digit", "M\nHere.\n", {"0: Here.|||||"}, "MOLO : 0   \n"},
        {"carriage returns before the line feeds", "*\r\nA\r\n\r\nG\r\ngoal\r\n",
         {"100: A|||||", "120: goal|||||"}, ""},
        {"other lines, and blanks before a kind, are skipped", " *\n# note\nx\n\n\nG\ng\n", {"120: g|||||"}, ""},
        {"a kind's letter inside a block is a text line", "*\nline\n*\nM   2\n", {"100: line|*|M   2|||"}, ""},
        {"an empty file", "", {}, ""},
        {"a byte-order mark before the first command", "\xEF\xBB\xBF*\r\nHi\r\n", {"100: Hi|||||"}, ""},
        {"a byte-order mark only at the start", "G\n\xEF\xBB\xBFgoal\n", {"120: \xEF\xBB\xBFgoal|||||"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = run.folder.write("data/levels/script.dat", c.script);
        // Opening the log anew in each round leaves only this case's lines in it, which the exact
        // comparison below needs.
        ASSERT_TRUE(openDiagnosticLog("out.out"));
        // A panel, a queued command and a clock of 12 stand in for an earlier mission. If the load
        // merely appended to them, the queue, panel or clock check below would fail.
        MessagePanel leftOver;
        leftOver.text[0] = "left over";
        messagePanels.push_back(leftOver);
        missionQueue.commands.push_back(MissionCommand());
        missionQueue.timeLeft = 12;
        // The round before left the condition at 100, so it has to be lowered again or the repair
        // would be checked only once.
        playerBoat.boatCondition = 40;
        loadMissionScript("data/levels/script.dat");
        EXPECT_EQ(describeMissionQueue(), c.commands);
        EXPECT_TRUE(messagePanels.empty());
        EXPECT_EQ(missionQueue.timeLeft, 600.0);
        EXPECT_EQ(playerBoat.boatCondition, 100);
        EXPECT_EQ(log(), c.log);
    }
}

TEST_F(MissionScriptTest, EndPathsAndMissingScripts) {
    missionQueue.timeLeft = 12;
    loadMissionScript("credits");
    EXPECT_EQ(describeMissionQueue(), std::vector<std::string>{"121: |||||"});
    EXPECT_EQ(missionQueue.timeLeft, 12.0) << "the end opens no file and keeps the clock";
    EXPECT_EQ(playerBoat.boatCondition, 100);
    // One command after the second end path shows that a load replaces the queue; appending would
    // leave two.
    loadMissionScript("c");
    EXPECT_EQ(missionQueue.commands.size(), 1u);
    EXPECT_EQ(log(), "");

    // Unlike an end path, a script that cannot be opened still resets the clock from 12 to 600,
    // and it leaves the queue empty without an end command.
    loadMissionScript("data/levels/missing.dat");
    EXPECT_TRUE(missionQueue.commands.empty());
    EXPECT_EQ(missionQueue.timeLeft, 600.0);
    EXPECT_EQ(log(), "FILE : data/levels/missing.dat failed !");
    // The log is not reopened here, and the failure message has no line feed, so the second
    // message follows directly on the first.
    loadMissionScript("");
    EXPECT_EQ(log(), "FILE : data/levels/missing.dat failed !FILE :  failed !");
}

TEST_F(MissionScriptTest, ScriptPathsNamingDevicesPipesOrFoldersFailLikeMissingScripts) {
    const std::vector<IrregularPath> paths = irregularPaths(run.folder);
    // The log stays open across all the paths, so the expected text grows by one message per path
    // and is compared once at the end. This also catches a path that logs twice or not at all.
    std::string expected;
    for (const IrregularPath& special : paths) {
        EXPECT_TRUE(finishesPromptly([&] { loadMissionScript(special.path); }, paths)) << special.kind;
        EXPECT_TRUE(missionQueue.commands.empty()) << special.kind;
        EXPECT_EQ(missionQueue.timeLeft, 600.0) << special.kind;
        expected += "FILE : " + special.path + " failed !";
    }
    EXPECT_EQ(log(), expected);
}

// Scripts and levels files that are endless, huge or no file: refused at once, the script like a
// missing one, the levels file like a missing one (the game ends) with its line in the log.
TEST_F(MissionScriptTest, EndlessOrHugeScriptsAndLevelsFilesAreRefused) {
    // Read normally, this text gives two commands, so where a form carries it, an empty queue
    // comes from the refusal and not from the content.
    const std::string script = "*\nHello\n\nM   2\nThere.\n\n";
    for (Unbounded form : {Unbounded::Fifo, Unbounded::DevZero, Unbounded::Sparse8G, Unbounded::OverCap}) {
        SCOPED_TRACE(unboundedName(form));
        ASSERT_TRUE(makeUnboundedFile("data/levels/huge.dat", form, textFileCap, script));
        ASSERT_TRUE(openDiagnosticLog("out.out"));
        EXPECT_TRUE(finishesPromptly([&] { loadMissionScript("data/levels/huge.dat"); }, {}));
        EXPECT_TRUE(missionQueue.commands.empty());
        EXPECT_EQ(log(), "FILE : data/levels/huge.dat failed !");

        // Language 0 selects the Czech levels file, the one made unreadable next.
        language = 0;
        ASSERT_TRUE(makeUnboundedFile("data/levels/levels_czech.dat", form, textFileCap, "tutorial\nm1.dat\n"));
        ASSERT_TRUE(openDiagnosticLog("out.out"));
        std::string path;
        EXPECT_TRUE(finishesPromptly([&] { path = missionScriptPath(1); }, {}));
        // "c" is an end path: passed to loadMissionScript, it queues the single end command.
        EXPECT_EQ(path, "c");
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the log begins with this text. The reason after the colon is left open because it
        // may differ by form.
        EXPECT_EQ(log().rfind("Levels file data/levels/levels_czech.dat refused: ", 0), 0u) << log();
    }
    std::filesystem::remove("data/levels/levels_czech.dat");
}

TEST_F(MissionScriptTest, LevelsLinesByLanguageAndTheEndWhereALineIsMissing) {
    run.folder.write("data/levels/levels_eng.dat", "tutorial\r\ndata/levels/english/m1.dat\r\n\r\ncredits\r\n");
    run.folder.write("data/levels/levels_czech.dat", "tutorial\ndata/levels/czech/m1.dat\n");
    struct Case {
        int language;
        int number;
        const char* path;
        bool logged;
    };
    // Numbers count lines from 0, and a blank line counts too: in the English file 1 is the
    // mission, 2 the blank line, 3 the credits, and 4 lies past the end. A number past the end is
    // logged, while -1 gives the end path silently.
    const Case cases[] = {
        {1, 1, "data/levels/english/m1.dat", false},
        {1, 2, "", false},  // an empty line is there: its script fails to open, as the file says
        {1, 3, "credits", false},
        {1, 4, "c", true},
        {0, 1, "data/levels/czech/m1.dat", false},
        {0, 2, "c", true},
        {0, -1, "c", false},
    };
    for (const Case& c : cases) {
        language = c.language;
        ASSERT_TRUE(openDiagnosticLog("out.out"));
        EXPECT_EQ(missionScriptPath(c.number), c.path) << c.language << " " << c.number;
        EXPECT_EQ(!log().empty(), c.logged) << log();
    }
    language = 1;
    // These functions return C strings, so the characters are compared and not the pointers.
    EXPECT_STREQ(levelsFilePath(), "data/levels/levels_eng.dat");
    EXPECT_STREQ(tutorialScriptPath(), "data/levels/english/tutorial.dat");
    language = 0;
    EXPECT_STREQ(levelsFilePath(), "data/levels/levels_czech.dat");
    EXPECT_STREQ(tutorialScriptPath(), "data/levels/czech/tutorial.dat");
    // The English file is still there, so the end path below also shows that one language does not
    // fall back on the other's levels file.
    std::filesystem::remove("data/levels/levels_czech.dat");
    EXPECT_EQ(missionScriptPath(1), "c") << "no levels file at all";
    // A byte-order mark belongs to no line, so line 0 is still the tutorial's.
    run.folder.write("data/levels/levels_czech.dat", "\xEF\xBB\xBF" "data/levels/czech/t.dat\ndata/levels/czech/m1.dat\n");
    EXPECT_EQ(missionScriptPath(0), "data/levels/czech/t.dat");
    EXPECT_EQ(missionScriptPath(1), "data/levels/czech/m1.dat");
}

// A levels file that came with someone's mission may only name scripts in the data folders: a
// line outside them gives an empty mission, and the file it names is never read.
TEST_F(MissionScriptTest, ALevelsLineOutsideTheDataFoldersIsAnEmptyMission) {
    // The file holds a valid script, so reading it by mistake would show up as a queued command.
    run.folder.write("secret.dat", "*\nThe player's secret\n");
    run.folder.write("data/levels/ok.dat", "*\nFine\n");
    language = 1;
    struct Case {
        const char* line;
        const char* path;  // what missionScriptPath gives
    };
    // The path is judged as it is written: "data/../secret.dat" starts in the right folder but
    // climbs out of it, and "./data/levels/ok.dat" is turned down although it leads to the same
    // file as the first case.
    const Case cases[] = {
        {"data/levels/ok.dat", "data/levels/ok.dat"},
        {"../secret.dat", ""},
        {"data/../secret.dat", ""},
        {"secret.dat", ""},
        {"levels/ok.dat", ""},
        {"./data/levels/ok.dat", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        run.folder.write("data/levels/levels_eng.dat", std::string("tutorial\n") + c.line + "\ncredits\n");
        ASSERT_TRUE(openDiagnosticLog("out.out"));
        const std::string path = missionScriptPath(1);
        EXPECT_EQ(path, c.path);
        // The returned path goes straight into the loader, so the log holds the message from the
        // lookup first and then the loader's own failure.
        loadMissionScript(path);
        if (*c.path) {
            EXPECT_EQ(describeMissionQueue(), std::vector<std::string>{"100: Fine|||||"});
            EXPECT_EQ(log(), "");
        } else {
            EXPECT_TRUE(missionQueue.commands.empty());
            EXPECT_EQ(log(), std::string("LEVELS : data/levels/levels_eng.dat line 2 names ") + c.line +
                                 ", which is outside the data folders: an empty mission\nFILE :  failed !");
        }
    }
    // An absolute path is outside too.
    const std::string absolute = run.folder.file("secret.dat");
    run.folder.write("data/levels/levels_eng.dat", "tutorial\n" + absolute + "\ncredits\n");
    EXPECT_EQ(missionScriptPath(1), "");
}

}  // namespace
