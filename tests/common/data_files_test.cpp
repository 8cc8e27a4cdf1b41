// Tests for the data lookup: which names reach the data folders, and the player's file over the
// installed one, a refused player's file passed over with a log line.
#include "common/data_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/diagnostic_log.h"
#include "support/data_folders.h"
#include "support/irregular_paths.h"
#include "support/temp_folder.h"

namespace {

TEST(DataFilesTest, OnlyPathsBelowDataWithoutDotPartsAreDataNames) {
    struct Case {
        const char* name;
        bool data;
    };
    const Case cases[] = {
        {"data/data.txt", true},
        {"data/levels/english/wreck.dat", true},
        {"data/.hidden", true},
        {"data/a..b/c...", true},
        {"", false},
        {"data", false},
        {"data/", false},
        {"datax/levels.dat", false},
        {"levels/x.dat", false},
        {"./data/x.dat", false},
        {"/data/x.dat", false},
        {"/etc/passwd", false},
        {"../data/x.dat", false},
        {"data/../x.dat", false},
        {"data/levels/../../x.dat", false},
        {"data/levels/..", false},
        {"data/./x.dat", false},
        {"data//x.dat", false},
        {"data/levels/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isDataName(c.name), c.data) << '"' << c.name << '"';
}

// What a read of data/f.txt takes, for every form the player's file may have, with and without
// an installed one: the player's file when it is one the reader takes, else the installed file,
// and a line in the log for a player's file that is there but refused.
TEST(DataFilesTest, ThePlayersFileStandsOverTheInstalledOneUnlessItIsRefused) {
    const long long cap = 64;
    enum class Player { None, File, Folder, Fifo, DevZero, OverCap };
    struct Case {
        const char* what;
        Player player;
        bool installed;
        DataSource source;     // where the read went
        const char* bytes;     // what it read; null: nothing
        const char* passedOver;  // why the player's file was passed over; null: it was not
    };
    const Case cases[] = {
        {"the player's file alone", Player::File, false, DataSource::Player, "player's", nullptr},
        {"the player's file over the installed one", Player::File, true, DataSource::Player, "player's", nullptr},
        {"no player's file", Player::None, true, DataSource::Installed, "installed", nullptr},
        {"neither", Player::None, false, DataSource::Installed, nullptr, nullptr},
        {"a folder of the player's", Player::Folder, true, DataSource::Installed, "installed", "not a regular file"},
        {"a FIFO of the player's", Player::Fifo, true, DataSource::Installed, "installed", "not a regular file"},
        {"a link to /dev/zero", Player::DevZero, true, DataSource::Installed, "installed", "not a regular file"},
        {"a file over the cap", Player::OverCap, true, DataSource::Installed, "installed", "larger than 64 bytes"},
        {"a refused file and no installed one", Player::Fifo, false, DataSource::Installed, nullptr,
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder installed, player, logFolder;
        const DataFolders folders(installed.path, player.path);
        if (c.installed) installed.write("data/f.txt", "installed");
        const std::string mine = player.file("data/f.txt");
        std::filesystem::create_directories(player.file("data"));
        switch (c.player) {
        case Player::None: break;
        case Player::File: player.write("data/f.txt", "player's"); break;
        case Player::Folder: std::filesystem::create_directories(mine); break;
        case Player::Fifo: ASSERT_TRUE(makeUnboundedFile(mine, Unbounded::Fifo)); break;
        case Player::DevZero: ASSERT_TRUE(makeUnboundedFile(mine, Unbounded::DevZero)); break;
        case Player::OverCap: ASSERT_TRUE(makeUnboundedFile(mine, Unbounded::OverCap, cap, "line\n")); break;
        }
        const std::string expectedPath =
            (c.source == DataSource::Player ? player.path : installed.path) + "/data/f.txt";

        // The whole read.
        ASSERT_TRUE(openDiagnosticLog(logFolder.file("out.out").c_str()));
        std::string bytes = "left over";
        DataFile found;
        FileResult read;
        EXPECT_TRUE(finishesPromptly([&] { read = readDataFile("Thing", "data/f.txt", cap, bytes, &found); }, {}));
        EXPECT_EQ(read.done(), c.bytes != nullptr);
        EXPECT_EQ(bytes, c.bytes ? c.bytes : "");
        EXPECT_EQ(found.source, c.source);
        EXPECT_EQ(found.path, expectedPath);
        EXPECT_EQ(found.passedOverPath, c.passedOver ? mine : "");
        EXPECT_EQ(found.passedOverWhy, c.passedOver ? c.passedOver : "");

        // The open, for the readers that read a descriptor themselves.
        DataFile opened;
        int descriptor = -1;
        FileResult open;
        EXPECT_TRUE(finishesPromptly([&] { open = openDataFile("Thing", "data/f.txt", cap, descriptor, &opened); }, {}));
        EXPECT_EQ(open.done(), c.bytes != nullptr);
        EXPECT_EQ(descriptor >= 0, c.bytes != nullptr);
        // Without a file to take the outcome is the installed one's: missing, not the player's refusal.
        EXPECT_EQ(open.missing(), c.bytes == nullptr);
        EXPECT_EQ(read.missing(), c.bytes == nullptr);
        if (descriptor >= 0) {
            char first[16] = {};
            EXPECT_GT(::read(descriptor, first, sizeof first - 1), 0);
            EXPECT_STREQ(first, c.bytes);
            close(descriptor);
        }
        EXPECT_EQ(opened.source, c.source);
        EXPECT_EQ(opened.path, expectedPath);
        diagnosticLog.close();

        // Each lookup logged what it took of the player's or passed over, once.
        std::string line;
        if (c.passedOver)
            line = "Thing " + mine + " refused: " + c.passedOver + ", the installed one is read\n";
        else if (c.source == DataSource::Player)
            line = "Thing " + mine + " is the player's own\n";
        EXPECT_EQ(fileContents(logFolder.file("out.out")), line + line);
    }
}

TEST(DataFilesTest, OtherNamesAndTheBuildTreeReadThePathAsNamed) {
    TempFolder installed, player, elsewhere;
    installed.write("data/f.txt", "installed");
    player.write("data/f.txt", "player's");
    const std::string outside = elsewhere.write("f.txt", "outside");
    std::string bytes;
    DataFile found;
    {
        // A path that is no data name is the file itself, wherever the data folders are.
        const DataFolders folders(installed.path, player.path);
        ASSERT_TRUE(readDataFile("Thing", outside, 64, bytes, &found).done());
        EXPECT_EQ(bytes, "outside");
        EXPECT_EQ(found.source, DataSource::Named);
        EXPECT_EQ(found.path, outside);
        EXPECT_TRUE(readDataFile("Thing", "data/../data/f.txt", 64, bytes, &found).missing());
        EXPECT_EQ(found.path, "data/../data/f.txt");
        EXPECT_EQ(dataSourceFolder(DataSource::Player), player.path);
        EXPECT_EQ(dataSourceFolder(DataSource::Installed), installed.path);
        EXPECT_EQ(dataSourceFolder(DataSource::Named), "");
    }
    {
        // An installed game without a folder of the player's reads the installed data alone.
        const DataFolders folders(installed.path, "");
        ASSERT_TRUE(readDataFile("Thing", "data/f.txt", 64, bytes, &found).done());
        EXPECT_EQ(bytes, "installed");
        EXPECT_EQ(found.source, DataSource::Installed);
    }
    // From the build tree a data name is the file under the working directory, as it always was.
    const std::string working = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(player.path.c_str()), 0);
    const bool read = readDataFile("Thing", "data/f.txt", 64, bytes, &found).done();
    ASSERT_EQ(chdir(working.c_str()), 0);
    ASSERT_TRUE(read);
    EXPECT_EQ(bytes, "player's");
    EXPECT_EQ(found.source, DataSource::Named);
    EXPECT_EQ(found.path, "data/f.txt");
}

}  // namespace
