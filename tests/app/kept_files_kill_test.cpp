// Kill test for the files the game keeps: a process that writes the saved game and the settings
// over and over is killed at random moments; each file is always whole, and the next start leaves
// no temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "app/settings.h"
#include "common/game_flags.h"
#include "game/mission_queue.h"
#include "game/saved_game.h"
#include "physics/boat.h"
#include "support/test_run_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kills = 200;

// The two saves and the two settings the writer alternates between.
const char* const saves[] = {"3\n100\n0\n200\n0\n90\n0\n", "12\n-1999.5\n1e+20\n1e-05\n0.0001\n359.99\n1.23457e+08\n"};
const Settings settingsTable[] = {{1, false}, {0, true}};

void writeFor(int turn) {
    const int k = turn % 2;
    missionQueue.missionNumber = k == 0 ? 3 : 12;
    playerBoat.position = k == 0 ? Vector3(100, 0, 200) : Vector3(-1999.5f, 1e20f, 1e-5f);
    playerBoat.orientation = k == 0 ? Vector3(0, 90, 0) : Vector3(0.0001f, 359.99f, 123456789.0f);
    writeSavedGame();
    writeSettings("config/settings.ini", settingsTable[k]);
}

int temporariesIn(const char* folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().find(".partial-") != std::string::npos;
    return count;
}

TEST(KeptFilesKillTest, EveryFileStaysWholeAndTheNextStartRemovesTheTemporaries) {
    TestRunFolder run;
    ASSERT_TRUE(run.ready);
    fs::create_directories("config");
    writeFor(0);
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> delay(0, 4000);  // microseconds
    int temporariesLeft = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (int turn = 1;; ++turn) writeFor(turn);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string save = fileContents(savedGamePath);
        EXPECT_TRUE(save == saves[0] || save == saves[1]) << save;
        SavedGame saved;
        EXPECT_TRUE(readSavedGame(saved));
        const Settings settings = readSettings("config/settings.ini");
        const std::string settingsText = fileContents("config/settings.ini");
        EXPECT_NE(settingsText.find("[options]\nlanguage = "), std::string::npos) << settingsText;
        EXPECT_EQ(settings.reflections, settings.language == 0);

        // The next start: what the kill left is removed, and only that.
        temporariesLeft += temporariesIn("data/levels") + temporariesIn("config");
        removeStaleSavedGameTemporaries();
        setSettingsPath("config/settings.ini");
        restoreSettings();
        setSettingsPath("");
        EXPECT_EQ(temporariesIn("data/levels") + temporariesIn("config"), 0);
        EXPECT_EQ(fileContents(savedGamePath), save);
    }
    language = 0;
    reflectionsEnabled = true;
    std::printf("%d kills left %d temporary files, all removed by the next start\n", kills, temporariesLeft);
}

}  // namespace
