// Tests for the saved game of an installed game: it is written to and read from the player's run
// folder, not the working directory that holds the shared data.
#include "game/saved_game.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/run_folder.h"
#include "game/mission_queue.h"
#include "physics/boat.h"
#include "support/temp_folder.h"
#include "support/working_folder.h"

namespace {

TEST(SavedGameRunFolderTest, AnotherRunFolderHoldsTheSavedGameAndTheWorkingDirectoryStaysUntouched) {
    TempFolder shared, player;
    WorkingFolder inside{shared.path};
    ASSERT_TRUE(inside.entered);
    std::filesystem::create_directories("data/levels");
    std::filesystem::create_directories(player.file("data/levels"));
    setRunFolder(player.path);

    missionQueue.missionNumber = 3;
    playerBoat.position = Vector3(100, 1.5f, 200);
    playerBoat.orientation = Vector3(0, 45, 0);
    writeSavedGame();
    EXPECT_TRUE(std::filesystem::exists(player.file("data/levels/save.dat")));
    EXPECT_FALSE(std::filesystem::exists("data/levels/save.dat"));
    EXPECT_EQ(readSavedMissionNumber(), 3);
    SavedGame saved;
    ASSERT_TRUE(readSavedGame(saved));
    EXPECT_EQ(saved.position.z, 200);

    // A saved game lying in the working directory is not the player's.
    std::filesystem::remove(player.file("data/levels/save.dat"));
    shared.write("data/levels/save.dat", "5\n1\n2\n3\n4\n5\n6\n");
    EXPECT_EQ(readSavedMissionNumber(), 0);
    EXPECT_FALSE(readSavedGame(saved));
    setRunFolder("");
}

}  // namespace
