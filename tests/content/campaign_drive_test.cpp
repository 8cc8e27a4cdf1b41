// The whole campaign driven through the boat's frame update on the generated island, in both
// languages: the autopilot reads the goals, plans its routes over the real heights and piers,
// docks slowly at every station and closes every panel, while the missions follow one another
// through the game's own mission start and saved game.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/diagnostic_log.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "common/input_state.h"
#include "common/run_folder.h"
#include "game/hud.h"
#include "game/mission_queue.h"
#include "game/mission_script.h"
#include "game/mission_start.h"
#include "game/saved_game.h"
#include "physics/boat.h"
#include "support/autopilot.h"
#include "support/island_drive.h"
#include "support/temp_folder.h"
#include "world/terrain.h"

namespace {

constexpr double fixedFrameTime = 1.0 / 60;
constexpr int keySpace = 32;

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

struct CampaignDriveTest : ::testing::TestWithParam<int> {
    static void SetUpTestSuite() { openIslandForDriving(); }
    static void TearDownTestSuite() { closeIslandForDriving(); }

    TempFolder folder;

    void SetUp() override {
        ASSERT_TRUE(terrain.loaded);
        std::filesystem::create_directories(folder.file("data/levels"));
        setRunFolder(folder.path);
        ASSERT_TRUE(openDiagnosticLog(runFilePath("out.out").c_str()));
        placeBoatsAfresh();
    }
    void TearDown() override {
        diagnosticLog.close();
        setRunFolder("");
        language = 0;
        inGame = false;
    }

    // A new game as the menu starts it: the boat beside the home pier facing west, the tutorial.
    void startTutorial() {
        playerBoat.position = Vector3(6420, 1.5f, 3272);
        playerBoat.orientation.y = 90;
        loadMissionScript(tutorialScriptPath());
        missionQueue.missionNumber = 0;
        resetBoat(playerBoat);
        for (std::string& line : hud.goalLines) line.clear();
        inGame = true;
    }

    // The game's side of one frame: the boat, the mission clock, then the mission step (one
    // command offered, the next mission once both queues are empty, Space closing one panel).
    // Returns false once the game has reached its end command.
    bool gameFrame() {
        frameTime = fixedFrameTime;
        updateBoat(playerBoat);
        missionQueue.timeLeft -= frameTime;
        if (!missionQueue.commands.empty()) {
            const int code = missionQueue.commands.front().code;
            if (code == CommandEnd) return false;
            if (code == CommandMessage || code == CommandGoal) missionQueue.takeFrontCommand(code);
        } else if (messagePanels.empty()) {
            advanceMission();
        }
        if (keyState[keySpace] && !messagePanels.empty()) {
            messagePanels.pop_front();
            keyState[keySpace] = false;
        }
        return true;
    }
};

TEST_P(CampaignDriveTest, EveryMissionDockedInTimeWithoutACrash) {
    language = GetParam();
    startTutorial();
    Autopilot pilot;
    pilot.verbose = std::getenv("AUTOPILOT_VERBOSE") != nullptr;
    startAutopilot(pilot);
    int frames = 0;
    const int frameLimit = 60 * 60 * 60;  // an hour of game time for the whole campaign
    bool running = true;
    while (running && frames < frameLimit && pilot.failure.empty()) {
        runAutopilotFrame(pilot, fixedFrameTime);
        const bool waiting = autopilotWaitsForEngine();
        const int missionBefore = missionQueue.missionNumber;
        running = gameFrame();
        ++frames;
        if (waiting) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(fixedFrameTime * 1e6)));
        ASSERT_GE(missionQueue.timeLeft, 0) << "mission " << missionQueue.missionNumber << " ran out of time";
        ASSERT_GT(playerBoat.boatCondition, 0);
        if (missionQueue.missionNumber != missionBefore) {
            closeMissionRecord(pilot, missionQueue.missionNumber);
            // The saved game holds the new mission and the boat where the last one ended.
            SavedGame saved;
            ASSERT_TRUE(readSavedGame(saved));
            EXPECT_EQ(saved.missionNumber, missionQueue.missionNumber);
            EXPECT_NEAR(saved.position.x, playerBoat.position.x, 0.05f);
            EXPECT_NEAR(saved.position.z, playerBoat.position.z, 0.05f);
            EXPECT_NEAR(saved.orientation.y, playerBoat.orientation.y, 0.05f);
        }
    }
    ASSERT_EQ(pilot.failure, "");
    ASSERT_FALSE(running) << "the campaign did not reach its end in " << frames << " frames; mission "
                          << missionQueue.missionNumber << ", boat at " << playerBoat.position.x << ", "
                          << playerBoat.position.z;
    std::printf("Campaign in %s, driven through the boat update at %.1f frames per second:\n%s",
                language == 0 ? "Czech" : "English", 1 / fixedFrameTime, missionTable(pilot.missions).c_str());
    ASSERT_EQ(pilot.missions.size(), 10u) << "the tutorial and nine missions";
    for (const MissionRecord& m : pilot.missions) {
        EXPECT_EQ(m.crashes, 0) << "mission " << m.mission;
        EXPECT_EQ(m.dockingAttempts, m.stations) << "mission " << m.mission << ": every station docked at the first run in";
        EXPECT_GT(m.timeLeft, 300) << "mission " << m.mission << " leaves too little of its time";
    }
    const std::string log = fileContents(folder.file("out.out"));
    EXPECT_EQ(countOf(log, "EXTERNI KOLIZE"), 0);
    EXPECT_EQ(countOf(log, "FILE : "), 0);
    // Every pier target of every script was read, one for each goal.
    int stations = 0;
    for (const MissionRecord& m : pilot.missions) stations += m.stations;
    EXPECT_EQ(countOf(log, "MOLO : "), stations);
    SavedGame saved;
    ASSERT_TRUE(readSavedGame(saved));
    EXPECT_EQ(saved.missionNumber, 10) << "the credits' line";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CampaignDriveTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "Czech" : "English");
                         });

}  // namespace
