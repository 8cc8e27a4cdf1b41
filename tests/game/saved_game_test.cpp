// Tests for the saved game: its seven-line text, reading it back, and saves that fail.
#include "game/saved_game.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <filesystem>

#include "common/diagnostic_log.h"
#include "game/mission_queue.h"
#include "physics/boat.h"
#include "common/regular_file.h"
#include "support/irregular_paths.h"
#include "support/test_run_folder.h"

namespace {

// A run folder of its own with data/levels in it, and the log written into it.
class SavedGameTest : public ::testing::Test {
protected:
    TestRunFolder run;

    void SetUp() override { ASSERT_TRUE(run.ready); }

    void save(int mission, Vector3 position, Vector3 orientation) {
        missionQueue.missionNumber = mission;
        playerBoat.position = position;
        playerBoat.orientation = orientation;
        writeSavedGame();
    }
    // The names in data/levels, to see that no half-written file is left behind.
    static int filesInLevels() {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("data/levels")) count += entry.exists();
        return count;
    }
};

TEST_F(SavedGameTest, WritesSevenLinesInTheDefaultFloatFormatAndReadsThemBack) {
    save(1, Vector3(8123.456f, 0.5f, 6420), Vector3(0, 3272.123f, -1.5f));
    EXPECT_EQ(fileContents(savedGamePath), "1\n8123.46\n0.5\n6420\n0\n3272.12\n-1.5\n");
    SavedGame saved;
    ASSERT_TRUE(readSavedGame(saved));
    EXPECT_EQ(saved.missionNumber, 1);
    EXPECT_FLOAT_EQ(saved.position.x, 8123.46f);
    EXPECT_FLOAT_EQ(saved.position.z, 6420.0f);
    EXPECT_FLOAT_EQ(saved.orientation.y, 3272.12f);
    EXPECT_FLOAT_EQ(saved.orientation.z, -1.5f);
    EXPECT_EQ(readSavedMissionNumber(), 1);
    // The saved game is an ordinary file, not the private one it was written through.
    struct stat info;
    ASSERT_EQ(stat(savedGamePath, &info), 0);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

    // A later save replaces a longer file whole.
    save(12, Vector3(-1999.5f, 1e20f, 1e-5f), Vector3(0.0001f, 359.99f, 123456789.0f));
    EXPECT_EQ(fileContents(savedGamePath), "12\n-1999.5\n1e+20\n1e-05\n0.0001\n359.99\n1.23457e+08\n");
    ASSERT_TRUE(readSavedGame(saved));
    EXPECT_EQ(saved.missionNumber, 12);
    EXPECT_FLOAT_EQ(saved.position.y, 1e20f);
    EXPECT_FLOAT_EQ(saved.position.z, 1e-5f);
    EXPECT_FLOAT_EQ(saved.orientation.z, 1.23457e+08f);
    EXPECT_EQ(filesInLevels(), 1);
    EXPECT_EQ(fileContents("out.out"), "");
}

TEST_F(SavedGameTest, FilesThatHoldNoSavedGameOrOddNumbers) {
    struct Case {
        const char* contents;  // null: no file
        int missionNumber;
        float x, heading;
    };
    const Case cases[] = {
        {nullptr, 0, 0, 0},
        {"", 0, 0, 0},
        {"0\n100\n0\n100\n0\n90\n0\n", 0, 0, 0},
        {"garbage\n3\n", 0, 0, 0},
        {"\n4\n", 0, 0, 0},
        {"3\n", 3, 0, 0},                                       // lines 2-7 missing read as 0
        {"7 missions\n12.5 units\nx\n1\n2\n45.5\n3\n", 7, 12.5f, 45.5f},  // atoi and atof stop at the number's end
        {"  5\r\n1.5e+020\r\n0\r\n0\r\n0\r\n-2E-3\r\n0\r\n", 5, 1.5e20f, -0.002f},  // exponents as any runtime writes them
        {"-2\n1\n", -2, 1, 0},
        // Values that are no finite float read as 0, as lines that are no number do.
        {"5\nnan\n0\n0\n0\ninf\n0\n", 5, 0, 0},
        {"5\n-inf\n0\n0\n0\n1e39\n0\n", 5, 0, 0},
        {"5\nNAN(123)\n0\n0\n0\n-1e39\n0\n", 5, 0, 0},
        {"5\n3.4e38\n0\n0\n0\n-INFINITY\n0\n", 5, 3.4e38f, 0},
        // A byte-order mark, as some editors write one, is not part of the first line.
        {"\xEF\xBB\xBF" "4\r\n12\r\n0\r\n0\r\n0\r\n33\r\n0\r\n", 4, 12, 33},
        {"\xEF\xBB\xBF", 0, 0, 0},
        // Mission numbers beyond any levels file are held at a billion, clear of int's edge.
        {"2147483648\n7\n", 1000000000, 7, 0},
        {"99999999999999999999\n", 1000000000, 0, 0},
        {"-2147483649\n", -1000000000, 0, 0},
        {"2147483647\n", 1000000000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents ? c.contents : "(no file)");
        std::filesystem::remove(savedGamePath);
        if (c.contents) run.folder.write("data/levels/save.dat", c.contents);
        EXPECT_EQ(readSavedMissionNumber(), c.missionNumber);
        SavedGame saved;
        saved.position.x = 99;
        EXPECT_EQ(readSavedGame(saved), c.missionNumber != 0);
        EXPECT_EQ(saved.missionNumber, c.missionNumber);
        EXPECT_FLOAT_EQ(saved.position.x, c.x);
        EXPECT_FLOAT_EQ(saved.orientation.y, c.heading);
    }
}

// Whatever stops a save halfway, the saved game that was there stays whole and the failure is
// logged; no half-written file is left in the folder.
TEST_F(SavedGameTest, ASaveThatFailsKeepsThePreviousSavedGameWhole) {
    const std::string previous = "3\n100\n0\n200\n0\n90\n0\n";
    struct Case {
        const char* what;
        const char* logStart;  // the log lies on the same full disk, so only its start gets there
        bool (*arrange)();  // false: the case cannot be set up here
        void (*restore)();
    };
    static rlimit fileLimit;
    const Case cases[] = {
        {"disk full after a few bytes", "SAVE : da",
         [] {
             // The file size limit makes writes fail part way, like a full disk; the signal it
             // raises would end the test.
             std::signal(SIGXFSZ, SIG_IGN);
             getrlimit(RLIMIT_FSIZE, &fileLimit);
             rlimit small = fileLimit;
             small.rlim_cur = 10;
             return setrlimit(RLIMIT_FSIZE, &small) == 0;
         },
         [] {
             setrlimit(RLIMIT_FSIZE, &fileLimit);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
        {"read-only folder", "SAVE : data/levels/save.dat failed",
         [] {
             // The superuser writes into read-only folders anyway.
             return geteuid() != 0 && chmod("data/levels", 0555) == 0;
         },
         [] { chmod("data/levels", 0755); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.folder.write("data/levels/save.dat", previous);
        ASSERT_TRUE(openDiagnosticLog("out.out"));
        if (!c.arrange()) {
            c.restore();
            std::printf("[ SKIPPED  ] %s: cannot be arranged for this user\n", c.what);
            continue;
        }
        save(4, Vector3(1234.5f, 0, 4321), Vector3(0, 180, 0));
        c.restore();
        EXPECT_EQ(fileContents(savedGamePath), previous);
        EXPECT_EQ(readSavedMissionNumber(), 3);
        EXPECT_EQ(filesInLevels(), 1);
        EXPECT_EQ(fileContents("out.out").rfind(c.logStart, 0), 0u) << fileContents("out.out");
    }

    // With no folder to save into there is nothing to keep, and nothing is created.
    std::filesystem::remove_all("data/levels");
    ASSERT_TRUE(openDiagnosticLog("out.out"));
    save(4, Vector3(1, 2, 3), Vector3(0, 0, 0));
    EXPECT_FALSE(std::filesystem::exists("data/levels"));
    EXPECT_EQ(fileContents("out.out").rfind("SAVE : data/levels/save.dat failed", 0), 0u);
}

// A save.dat that is no regular file or too large is no saved game, refused without waiting and
// with one line in the log; the New game question reads it as none too, silently.
TEST_F(SavedGameTest, ASavedGameThatIsEndlessHugeOrNoFileIsNone) {
    for (Unbounded form : {Unbounded::Fifo, Unbounded::DevZero, Unbounded::Sparse8G, Unbounded::OverCap}) {
        SCOPED_TRACE(unboundedName(form));
        ASSERT_TRUE(makeUnboundedFile(savedGamePath, form, textFileCap, "3\n100\n0\n200\n0\n90\n0\n"));
        ASSERT_TRUE(openDiagnosticLog("out.out"));
        SavedGame saved;
        bool present = true;
        int number = -1;
        EXPECT_TRUE(finishesPromptly([&] { present = readSavedGame(saved); }, {}));
        EXPECT_TRUE(finishesPromptly([&] { number = readSavedMissionNumber(); }, {}));
        EXPECT_FALSE(present);
        EXPECT_EQ(number, 0);
        EXPECT_EQ(readSavedMissionNumber(), 0);  // as the New game question asks, every frame
        const std::string log = fileContents("out.out");
        EXPECT_EQ(log.rfind("Saved game data/levels/save.dat refused: ", 0), 0u) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line, not one a read\n" << log;
        // A file that reads again is logged anew when it is refused once more.
        std::filesystem::remove(savedGamePath);
        EXPECT_EQ(readSavedMissionNumber(), 0);
    }
    std::filesystem::remove(savedGamePath);
}

// A save.dat that is a link (kept with a player's dotfiles) stays one: the save lands in the file
// it points at.
TEST_F(SavedGameTest, ASavedGameThatIsALinkStaysALinkToTheCurrentSave) {
    std::filesystem::create_directories("dotfiles");
    run.folder.write("dotfiles/bay-save", "3\n100\n0\n200\n0\n90\n0\n");
    std::filesystem::remove(savedGamePath);
    ASSERT_EQ(symlink("../../dotfiles/bay-save", savedGamePath), 0);
    save(5, Vector3(1, 2, 3), Vector3(4, 5, 6));
    EXPECT_TRUE(std::filesystem::is_symlink(savedGamePath));
    EXPECT_EQ(fileContents("dotfiles/bay-save"), "5\n1\n2\n3\n4\n5\n6\n");
    EXPECT_EQ(readSavedMissionNumber(), 5);
    EXPECT_EQ(filesInLevels(), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("dotfiles"), std::filesystem::directory_iterator()), 1);
}

}  // namespace
