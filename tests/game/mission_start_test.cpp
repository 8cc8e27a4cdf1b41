// Tests for starting missions: one mission run to the next and to the end, and a saved game loaded.
#include "game/mission_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/frame_time.h"
#include "common/game_flags.h"
#include "game/game_flow.h"
#include "game/hud.h"
#include "game/mission_script.h"
#include "game/saved_game.h"
#include "physics/boat.h"
#include "physics/pier_collision.h"
#include "support/mission_state.h"

namespace {

using MissionStartTest = MissionFixture;

// The frame state machine's part of the work, as it runs each frame: the front command offered,
// the front panel dismissed with Space, and the next mission when both queues are empty.
void runFlowFrame(bool spacePressed) {
    if (!missionQueue.commands.empty()) {
        const int front = missionQueue.commands.front().code;
        if (front == CommandMessage || front == CommandGoal) missionQueue.takeFrontCommand(front);
    }
    if (spacePressed && !messagePanels.empty()) messagePanels.pop_front();
    if (missionQueue.commands.empty() && messagePanels.empty()) advanceMission();
}

TEST_F(MissionStartTest, AMissionRunsFromItsLoadToTheNextMissionAndTheEnd) {
    run.folder.write("data/levels/levels_eng.dat", "tutorial\ndata/levels/one.dat\ncredits\n");
    run.folder.write("data/levels/tutorial.dat", "*\nWelcome\n\nG\nDock at pier 2\n\nM   2\nWell done.\n");
    run.folder.write("data/levels/one.dat", "*\nMission one\n");
    loadMissionScript("data/levels/tutorial.dat");

    runFlowFrame(false);  // the message becomes a panel
    ASSERT_EQ(messagePanels.size(), 1u);
    EXPECT_EQ(messagePanels.front().text[0], "Welcome");
    runFlowFrame(false);  // the goal is taken while the panel is still shown
    EXPECT_EQ(hud.goalLines[0], "Dock at pier 2");
    runFlowFrame(true);  // Space: the pier target waits at the front
    ASSERT_EQ(missionQueue.commands.size(), 1u);
    missionQueue.takeFrontCommand(3);  // docking at another pier does nothing
    runFlowFrame(false);
    ASSERT_EQ(missionQueue.commands.size(), 1u);
    missionQueue.takeFrontCommand(2);
    runFlowFrame(false);
    ASSERT_EQ(messagePanels.size(), 1u);
    EXPECT_EQ(messagePanels.front().text[0], "Well done.");
    EXPECT_FALSE(std::filesystem::exists(savedGamePath)) << "the tutorial is never saved";

    playerBoat.position = Vector3(4100.25f, 0, 3900.5f);
    playerBoat.orientation = Vector3(0, 270, 0);
    playerBoat.boatCondition = 55;
    playerBoat.speed = -40;
    inGame = false;
    runFlowFrame(true);  // the last panel dismissed: mission 1 begins
    EXPECT_EQ(missionQueue.missionNumber, 1);
    EXPECT_EQ(fileContents(savedGamePath), "1\n4100.25\n0\n3900.5\n0\n270\n0\n");
    EXPECT_EQ(describeMissionQueue(), std::vector<std::string>{"100: Mission one|||||"});
    EXPECT_EQ(missionQueue.timeLeft, 600.0);
    EXPECT_EQ(playerBoat.boatCondition, 100);
    EXPECT_EQ(playerBoat.speed, 0.0f) << "the boat is reset";
    EXPECT_TRUE(inGame);

    runFlowFrame(false);
    runFlowFrame(true);  // mission 1 done: line 2 ends the game
    EXPECT_EQ(missionQueue.missionNumber, 2);
    EXPECT_EQ(describeMissionQueue(), std::vector<std::string>{"121: |||||"});
    EXPECT_EQ(readSavedMissionNumber(), 2);

    // A levels file without the next line ends the game the same way, once, instead of an empty
    // mission that advances and saves again in every frame.
    missionQueue.commands.clear();
    runFlowFrame(false);
    EXPECT_EQ(missionQueue.missionNumber, 3);
    EXPECT_EQ(describeMissionQueue(), std::vector<std::string>{"121: |||||"});
    runFlowFrame(false);
    EXPECT_EQ(missionQueue.missionNumber, 3) << "the end command stays for the flow to take";
    EXPECT_NE(log().find("LEVELS : data/levels/levels_eng.dat has no line 3"), std::string::npos) << log();
}

TEST_F(MissionStartTest, LoadingResumesTheSavedMissionFromItsStartInTheCurrentLanguage) {
    run.folder.write("data/levels/levels_czech.dat", "tutorial\ndata/levels/mise01.dat\n");
    run.folder.write("data/levels/levels_eng.dat", "tutorial\ndata/levels/mission01.dat\n");
    run.folder.write("data/levels/mise01.dat", "*\nMise jedna\n\nM   4\nHotovo.\n");
    run.folder.write("data/levels/mission01.dat", "*\nMission one\n\nM   4\nDone.\n");
    struct Case {
        int language;
        const char* save;
        bool loaded;
        int missionNumber;
        const char* firstLine;  // of the first command; "" for the end command
    };
    const Case cases[] = {
        {1, "1\n8123.46\n0.5\n200\n0\n90\n0\n", true, 1, "Mission one"},
        {0, "1\n8123.46\n0.5\n200\n0\n90\n0\n", true, 1, "Mise jedna"},
        {1, "0\n8123.46\n0.5\n200\n0\n90\n0\n", false, 7, nullptr},
        {1, nullptr, false, 7, nullptr},
        // A number the levels file has no line for: the game ends rather than playing nothing.
        {1, "5\n1\n2\n3\n0\n0\n0\n", true, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save ? c.save : "(no file)");
        language = c.language;
        std::filesystem::remove(savedGamePath);
        if (c.save) run.folder.write("data/levels/save.dat", c.save);
        missionQueue = MissionQueue();
        missionQueue.missionNumber = 7;
        missionQueue.timeLeft = 3;
        missionQueue.commands.push_back(MissionCommand());
        playerBoat.position = Vector3(10, 0, 10);
        playerBoat.orientation = Vector3(0, 0, 0);
        playerBoat.boatCondition = 20;
        missionFailed = true;
        inGame = false;
        EXPECT_EQ(loadSavedGame(), c.loaded);
        EXPECT_FALSE(missionFailed);
        EXPECT_EQ(missionQueue.missionNumber, c.missionNumber);
        EXPECT_EQ(inGame, c.loaded);
        if (!c.loaded) {
            EXPECT_EQ(missionQueue.commands.size(), 1u) << "nothing changes without a saved game";
            EXPECT_EQ(playerBoat.position.x, 10.0f);
            continue;
        }
        ASSERT_FALSE(missionQueue.commands.empty());
        EXPECT_EQ(missionQueue.commands.front().text[0], c.firstLine);
        EXPECT_EQ(playerBoat.boatCondition, 100);
        if (*c.firstLine) {
            EXPECT_EQ(missionQueue.timeLeft, 600.0);
            EXPECT_FLOAT_EQ(playerBoat.position.x, 8123.46f);
            EXPECT_FLOAT_EQ(playerBoat.position.y, 0.5f);
            EXPECT_FLOAT_EQ(playerBoat.position.z, 200.0f);
            EXPECT_FLOAT_EQ(playerBoat.orientation.y, 90.0f);
        } else {
            EXPECT_EQ(missionQueue.commands.front().code, CommandEnd);
        }
    }
    language = 0;
}

// A saved pose the boat could never leave (every update would crash back to it, so the boat sat
// there until wrecked at every load) is not restored: the mission starts where a new game does.
// A pose in open water is kept.
TEST_F(MissionStartTest, ASavedPoseTheBoatCannotLeaveStartsAtTheNewGamePlace) {
    run.folder.write("data/levels/levels_eng.dat", "tutorial\ndata/levels/one.dat\n");
    run.folder.write("data/levels/one.dat", "*\nMission one\n");
    language = 1;
    const std::vector<PierRecord> keptPiers = pierList;
    const BoatLinks keptLinks = boatLinks;
    // A long pier along z at (2000, 2000), and a shoal under 400 < x < 600.
    pierList.assign(1, PierRecord());
    buildPierRecord(pierList[0], 2000, 0, 2000, 0, 0, 0, 4, 2);
    boatLinks.groundHeight = [](float x, float) { return x > 400 && x < 600 ? 5.0f : -20.0f; };
    struct Case {
        const char* what;
        const char* save;
        bool kept;
    };
    const Case cases[] = {
        {"on the pier's deck", "1\n2000\n0.5\n2010\n0\n0\n0\n", false},
        {"across the pier's end", "1\n2000\n0.5\n2040\n0\n90\n0\n", false},
        {"aground", "1\n500\n0.5\n4000\n0\n0\n0\n", false},
        {"beyond the hard limit", "1\n-2500\n0.5\n4000\n0\n0\n0\n", false},
        {"beside the pier", "1\n2040\n0.5\n2000\n0\n0\n0\n", true},
        {"open water", "1\n3000\n0.5\n4000\n0\n45\n0\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.folder.write("data/levels/save.dat", c.save);
        SavedGame saved;
        ASSERT_TRUE(readSavedGame(saved));
        ASSERT_TRUE(loadSavedGame());
        EXPECT_EQ(missionQueue.missionNumber, 1);
        const Vector3 position = c.kept ? saved.position : Vector3(6420, 1.5f, 3272);
        const float heading = c.kept ? saved.orientation.y : 90;
        EXPECT_FLOAT_EQ(playerBoat.position.x, position.x);
        EXPECT_FLOAT_EQ(playerBoat.position.z, position.z);
        EXPECT_FLOAT_EQ(playerBoat.orientation.y, heading);
        EXPECT_TRUE(poseIsClear(playerBoat));
        // Coasting ahead from there, the boat gets away: a crash in every frame would hold it.
        playerBoat.velocity.value = -30;
        for (int i = 0; i < 10; ++i) {
            frameTime = 0.05;
            updateBoat(playerBoat);
        }
        const float dx = playerBoat.position.x - position.x, dz = playerBoat.position.z - position.z;
        EXPECT_GT(dx * dx + dz * dz, 1.0f) << "the boat stayed at " << playerBoat.position.x << ", "
                                           << playerBoat.position.z;
        EXPECT_EQ(playerBoat.boatCondition, 100);
        const bool logged = log().find("SAVE : the saved boat at " + std::to_string(int(saved.position.x))) !=
                            std::string::npos;
        EXPECT_EQ(logged, !c.kept) << log();
    }
    pierList = keptPiers;
    boatLinks = keptLinks;
    inGame = false;
}

// Load game, New game and each mission start begin with the boat's new pose as its whole crash
// history: the first crash puts the boat back where the start placed it, never to a pose of the
// game before (nor to a pose that was not finite).
TEST_F(MissionStartTest, EveryStartBeginsACleanCrashHistory) {
    run.folder.write("data/levels/levels_czech.dat", "tutorial\ndata/levels/one.dat\ndata/levels/one.dat\n");
    run.folder.write("data/levels/one.dat", "*\nMission\n");
    run.folder.write("data/levels/czech/tutorial.dat", "*\nTutorial\n");
    language = 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        void (*start)();
        Vector3 position, orientation;  // where the start puts the boat
    };
    const Case cases[] = {
        {"Load game", [] { loadSavedGame(); }, Vector3(1500, 0.5f, 2500), Vector3(0, 45, 0)},
        {"New game", [] { startNewGame(); }, Vector3(6420, 1.5f, 3272), Vector3(0, 90, 0)},
        {"the next mission", [] { advanceMission(); }, Vector3(3000, 0, 3100), Vector3(0, 10, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.folder.write("data/levels/save.dat", "1\n1500\n0.5\n2500\n0\n45\n0\n");
        missionQueue = MissionQueue();
        // The game before: its history holds a pose far away, or none that is a number.
        playerBoat.positionHistory.assign(2, Vector3(nan, nan, nan));
        playerBoat.orientationHistory.assign(2, Vector3(0, nan, 0));
        playerBoat.position = Vector3(3000, 0, 3100);
        playerBoat.orientation = Vector3(0, 10, 0);
        c.start();
        ASSERT_EQ(playerBoat.positionHistory.size(), 2u);
        // The first crash, in the first frame.
        frameTime = 0;
        playerBoat.collisionFlag = true;
        updateBoat(playerBoat);
        EXPECT_FLOAT_EQ(playerBoat.position.x, c.position.x);
        EXPECT_FLOAT_EQ(playerBoat.position.y, c.position.y);
        EXPECT_FLOAT_EQ(playerBoat.position.z, c.position.z);
        EXPECT_FLOAT_EQ(playerBoat.orientation.y, c.orientation.y);
    }
    inGame = false;
}

}  // namespace
