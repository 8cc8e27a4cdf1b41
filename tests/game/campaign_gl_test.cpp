// The whole game played by the autopilot through the real frame, as a player plays it: the menu
// clicked, every panel closed with Space, the engine started, every station reached along the
// water and docked at slowly, to the credits, in both languages (the second started over the
// first one's saved game); and a run that lets the clock run out, wrecks the boat, and goes on
// each time from the saved game to the end. After every mission the saved game and the log are
// checked; the mission times are printed as a table.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/game_flags.h"
#include "common/input_state.h"
#include "game/game_flow.h"
#include "game/hud.h"
#include "game/mission_queue.h"
#include "game/saved_game.h"
#include "physics/boat.h"
#include "physics/pier_collision.h"
#include "platform/sound.h"
#include "resources/game_sounds.h"
#include "support/autopilot.h"
#include "support/game_player.h"
#include "support/gl_window.h"
#include "support/temp_folder.h"
#include "world/terrain.h"

namespace {

using Clock = std::chrono::steady_clock;

// The frame time of the played game: twenty frames a second, as on a slow player's machine, so
// that the software renderer gets through the campaigns in minutes. (The boat integrates in fixed
// steps of its own, so it moves the same at any frame rate; the campaign driven through the boat
// update alone runs at sixty.)
constexpr double playFrame = 1.0 / 20;
// Frames in which nothing needs the player's hand (the credits, a wait for the clock) run longer.
constexpr double longFrame = 0.1;
// Waiting for a mission's clock to run out, nothing moves: half a second a frame.
constexpr double waitingFrame = 0.5;
// The autopilot and the checks read the game's state, not its picture, so the frames are drawn
// into a small viewport of the same shape: that spares the software renderer most of the pixels
// and leaves everything else of a frame as it is. The frames whose picture is looked at are drawn
// at the window's full size.
constexpr int smallWidth = 80, smallHeight = 60;

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The wall-clock cost of the frames the game drew, for the printed figures.
struct FrameCosts {
    std::vector<double> milliseconds;
    std::string summary() const {
        if (milliseconds.empty()) return "no frames";
        std::vector<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double m : sorted) sum += m;
        char text[200];
        std::snprintf(text, sizeof text, "%zu frames drawn, mean %.2f ms, median %.2f ms, 95th percentile %.2f ms, worst %.2f ms",
                      sorted.size(), sum / sorted.size(), sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100],
                      sorted.back());
        return text;
    }
};

class CampaignGlTest : public ::testing::Test {
protected:
    Autopilot pilot;
    FrameCosts costs;
    int targetsRead = 0;  // pier targets in the log before the game in play was started

    void SetUp() override {
        ASSERT_TRUE(startGameForPlayer()) << "the game did not start";
        ASSERT_EQ(gameFlow.menuState, MainMenu);
        glViewport(0, 0, smallWidth, smallHeight);
        pilot.verbose = std::getenv("AUTOPILOT_VERBOSE") != nullptr;
    }

    void frame(double seconds) {
        const auto began = Clock::now();
        runGameFrame(seconds);
        const double spent = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        costs.milliseconds.push_back(spent);
        // The engine's start sound runs on the wall clock: those frames keep to real time.
        if (inGame && autopilotWaitsForEngine() && spent < seconds * 1000)
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>((seconds * 1000 - spent) * 1000)));
    }

    // One frame drawn at the window's full size, for a look at its picture.
    void fullSizeFrame(double seconds) {
        glViewport(0, 0, 800, 600);
        frame(seconds);
        glViewport(0, 0, smallWidth, smallHeight);
    }

    void click(ButtonIndex button) { clickMenuButton(button, playFrame); }

    // Plays the running game with the autopilot until the condition holds, checking the saved
    // game and the log at every mission's start. False when the frame budget ran out.
    bool play(const std::function<bool()>& done, double seconds = playFrame, int frameBudget = 60 * 60 * 30) {
        for (int f = 0; f < frameBudget; ++f) {
            if (done()) return true;
            if (!pilot.failure.empty()) {
                ADD_FAILURE() << pilot.failure;
                return false;
            }
            const int missionBefore = missionQueue.missionNumber;
            const bool wasInGame = inGame;
            if (inGame) runAutopilotFrame(pilot, seconds);
            frame(seconds);
            if (wasInGame && missionQueue.missionNumber != missionBefore) missionStarted();
        }
        return done();
    }

    // A new mission has begun in this frame: the one before is recorded, and the saved game
    // holds the new mission's number and the boat's pose as the last one left it.
    void missionStarted() {
        closeMissionRecord(pilot, missionQueue.missionNumber);
        SavedGame saved;
        ASSERT_TRUE(readSavedGame(saved)) << "no saved game at the start of mission " << missionQueue.missionNumber;
        EXPECT_EQ(saved.missionNumber, missionQueue.missionNumber);
        EXPECT_NEAR(saved.position.x, playerBoat.position.x, 0.05f);
        EXPECT_NEAR(saved.position.y, playerBoat.position.y, 0.001f);
        EXPECT_NEAR(saved.position.z, playerBoat.position.z, 0.05f);
        EXPECT_NEAR(saved.orientation.y, playerBoat.orientation.y, 0.05f);
        const std::string log = fileContents(playerRunFile("out.out"));
        EXPECT_EQ(countOf(log, "EXTERNI KOLIZE"), 0) << "a pier was hit before mission " << missionQueue.missionNumber;
        EXPECT_EQ(countOf(log, "FILE : "), 0);
    }

    // From the main menu: New game, through the warning when a saved game exists.
    void startNewGameFromMenu(bool expectWarning) {
        targetsRead = countOf(fileContents(playerRunFile("out.out")), "MOLO : ");
        click(NewGameButton);
        frame(playFrame);
        if (expectWarning) {
            ASSERT_FALSE(inGame) << "New game did not warn about the saved game";
            ASSERT_EQ(gameFlow.menuState, NewGameConfirm);
            ASSERT_TRUE(gameFlow.buttons[YesButton].active);
            click(YesButton);
        }
        ASSERT_TRUE(inGame) << "New game did not start the tutorial";
        ASSERT_EQ(missionQueue.missionNumber, 0);
        startAutopilot(pilot);
    }

    // The campaign from the tutorial to the credits, played by the autopilot.
    void playToTheCredits(const char* languageName) {
        const bool reached = play([] { return gameFlow.menuState == CreditsScreen; });
        ASSERT_TRUE(reached) << "the campaign did not reach the credits; mission " << missionQueue.missionNumber
                             << ", boat at " << playerBoat.position.x << ", " << playerBoat.position.z;
        std::printf("Campaign in %s through the game's frame at %.0f frames per second:\n%s", languageName,
                    1 / playFrame, missionTable(pilot.missions).c_str());
        EXPECT_FALSE(inGame);
        EXPECT_TRUE(FSOUND_IsPlaying(musicChannel));
        EXPECT_EQ(soundChannelSample(musicChannel), gameSounds.creditsMusic);
        ASSERT_EQ(pilot.missions.size(), 10u) << "the tutorial and nine missions";
        int stations = 0;
        for (const MissionRecord& m : pilot.missions) {
            EXPECT_EQ(m.crashes, 0) << "mission " << m.mission;
            EXPECT_EQ(m.dockingAttempts, m.stations) << "mission " << m.mission;
            EXPECT_GT(m.timeLeft, 300) << "mission " << m.mission << " leaves too little of its time";
            stations += m.stations;
        }
        EXPECT_EQ(stations, 15);
        // Every script's pier targets were read, one log line for each goal.
        EXPECT_EQ(countOf(fileContents(playerRunFile("out.out")), "MOLO : ") - targetsRead, stations);
        SavedGame saved;
        ASSERT_TRUE(readSavedGame(saved));
        EXPECT_EQ(saved.missionNumber, 10) << "the credits' line of the levels file";
        pilot.missions.clear();
    }

    // Red pixels where the failure text stands, (300, 300), seen through the menu's window onto
    // the bay in the frame just drawn.
    static int failureTextPixels() {
        const std::vector<std::uint8_t> pixels = readBackBuffer();
        int red = 0;
        for (int y = 278; y < 304; ++y)
            for (int x = 300; x < 480; ++x) {
                const Rgb p = pixelAt(pixels, x, y);
                red += p.r > 200 && p.g < 70 && p.b < 70;
            }
        return red;
    }

    // After a failed mission: the main menu with the failure noted and no Continue, the menu
    // music, and the saved game of the failed mission untouched.
    void expectFailureMenu(int mission) {
        EXPECT_FALSE(inGame);
        EXPECT_TRUE(missionFailed);
        EXPECT_EQ(gameFlow.menuState, MainMenu);
        EXPECT_TRUE(missionQueue.timeLeft < 0 || playerBoat.boatCondition <= 0);
        EXPECT_EQ(soundChannelSample(musicChannel), gameSounds.menuMusic);
        EXPECT_EQ(readSavedMissionNumber(), mission);
        fullSizeFrame(playFrame);
        EXPECT_TRUE(missionFailed) << "the failure is shown in every menu frame";
        EXPECT_GT(failureTextPixels(), 150) << "no failure text on the menu";
        // Continue is not offered: a click where it stands does nothing.
        click(ContinueButton);
        EXPECT_FALSE(inGame);
        EXPECT_EQ(gameFlow.menuState, MainMenu);
    }

    // Full throttle at the nearest shore, backing off after each impact, until the boat is wrecked.
    void ramUntilWrecked() {
        const int keyW = 87, keyS = 83, keyA = 65, keyD = 68;
        int backing = 0, impacts = 0;
        int condition = playerBoat.boatCondition;
        pilot.idle = true;
        for (int f = 0; f < 60 * 600 && inGame; ++f) {
            runAutopilotFrame(pilot, playFrame);  // the panels and the engine
            if (playerBoat.engineRunning && !playerBoat.engineStarting) {
                for (int key : {keyW, keyS, keyA, keyD}) keyState[key] = false;
                if (backing > 0) {
                    --backing;
                    keyState[keyS] = backing > 1;
                } else {
                    keyState[keyW] = true;
                    const int steer = steeringTowardsShore();
                    if (steer != 0) keyState[steer] = true;
                }
            }
            frame(playFrame);
            if (playerBoat.boatCondition < condition) {
                ++impacts;
                backing = 60 * 4;
            }
            condition = playerBoat.boatCondition;
        }
        pilot.idle = false;
        EXPECT_FALSE(inGame) << "still afloat after " << impacts << " impacts";
        EXPECT_LE(playerBoat.boatCondition, 0);
        EXPECT_GE(impacts, 3);
    }

    // A or D towards the nearest ground, or 0 when the bow points at it.
    int steeringTowardsShore() const {
        const WaterChart& chart = gameWaterChart();
        float bestX = 0, bestZ = 0, best = 1e30f;
        const int reach = 40;
        const int ci = int(playerBoat.position.x / chart.cellSize), cj = int(playerBoat.position.z / chart.cellSize);
        for (int j = std::max(0, cj - reach); j < std::min(chart.side, cj + reach); ++j)
            for (int i = std::max(0, ci - reach); i < std::min(chart.side, ci + reach); ++i) {
                if (chart.shoreDistance[size_t(j) * chart.side + i] > 0) continue;
                const float x = (i + 0.5f) * chart.cellSize, z = (j + 0.5f) * chart.cellSize;
                const float d = std::hypot(x - playerBoat.position.x, z - playerBoat.position.z);
                if (d > 150 && d < best) {  // far enough to gather speed on the way
                    best = d;
                    bestX = x;
                    bestZ = z;
                }
            }
        if (best == 1e30f) return 0;
        const double wanted = std::atan2(-(bestX - playerBoat.position.x), -(bestZ - playerBoat.position.z)) / 0.017453292;
        double diff = std::fmod(wanted - playerBoat.orientation.y, 360.0);
        if (diff > 180) diff -= 360;
        if (diff < -180) diff += 360;
        return diff > 2 ? 65 : diff < -2 ? 68 : 0;
    }

    // The credits roll to their end with their music on, then the main menu.
    void watchTheCredits() {
        ASSERT_EQ(gameFlow.menuState, CreditsScreen);
        for (int f = 0; f < 2000 && gameFlow.menuState == CreditsScreen; ++f) frame(longFrame);
        EXPECT_EQ(gameFlow.menuState, MainMenu) << "the credits did not end";
        EXPECT_EQ(soundChannelSample(musicChannel), gameSounds.creditsMusic) << "the credits' music is not stopped";
        fullSizeFrame(playFrame);
        EXPECT_LT(failureTextPixels(), 20) << "a failure text after a finished game";
    }
};

TEST_F(CampaignGlTest, BothLanguagesFromTheMenuToTheCredits) {
    language = 0;
    startNewGameFromMenu(false);
    playToTheCredits("Czech");
    watchTheCredits();

    // The other language, chosen in the options; the first game's save is there.
    click(OptionsButton);
    ASSERT_EQ(gameFlow.menuState, Options);
    click(LanguageButton);
    EXPECT_EQ(language, 1);
    click(BackButton);
    ASSERT_EQ(gameFlow.menuState, MainMenu);
    startNewGameFromMenu(true);
    playToTheCredits("English");
    watchTheCredits();
    std::printf("Frame cost in the window: %s\n", costs.summary().c_str());
}

// Lets the clock run out in the first mission after the tutorial and wrecks the boat in the
// second; after each failure the menu shows it and Load game starts that mission over from its
// saved start, and the second load is played on to the credits.
TEST_F(CampaignGlTest, FailuresAfterTheTutorialResumeFromTheSavedGame) {
    language = 1;
    startNewGameFromMenu(false);
    ASSERT_TRUE(play([] { return missionQueue.missionNumber == 1; }));
    ASSERT_EQ(readSavedMissionNumber(), 1);
    SavedGame missionOne;
    ASSERT_TRUE(readSavedGame(missionOne));

    // Mission 1 with the player's hands off the wheel (panels still closed): the time runs out.
    pilot.idle = true;
    ASSERT_TRUE(play([] { return !inGame; }, waitingFrame, 2000));
    pilot.idle = false;
    expectFailureMenu(1);

    // Load game: mission 1 from its start, at the saved pose, with the full time.
    click(LoadGameButton);
    ASSERT_TRUE(inGame);
    EXPECT_FALSE(missionFailed);
    EXPECT_EQ(missionQueue.missionNumber, 1);
    EXPECT_EQ(playerBoat.position.x, missionOne.position.x);
    EXPECT_EQ(playerBoat.position.z, missionOne.position.z);
    EXPECT_EQ(playerBoat.orientation.y, missionOne.orientation.y);
    EXPECT_EQ(playerBoat.boatCondition, 100);
    EXPECT_GT(missionQueue.timeLeft, 599.9);
    startAutopilot(pilot);
    ASSERT_TRUE(play([] { return missionQueue.missionNumber == 2; }));

    // Mission 2: rammed into the shore until the boat is wrecked.
    ramUntilWrecked();
    expectFailureMenu(2);

    // Load game again, and on to the end from there.
    click(LoadGameButton);
    ASSERT_TRUE(inGame);
    EXPECT_EQ(missionQueue.missionNumber, 2);
    EXPECT_EQ(playerBoat.boatCondition, 100);
    startAutopilot(pilot);
    pilot.missions.clear();
    const bool reached = play([] { return gameFlow.menuState == CreditsScreen; });
    ASSERT_TRUE(reached) << "the loaded campaign did not reach the credits";
    std::printf("Campaign in English from the saved mission 2:\n%s", missionTable(pilot.missions).c_str());
    ASSERT_EQ(pilot.missions.size(), 8u) << "missions 2 to 9";
    for (const MissionRecord& m : pilot.missions) {
        EXPECT_EQ(m.crashes, 0) << "mission " << m.mission;
        EXPECT_GT(m.timeLeft, 300) << "mission " << m.mission;
    }
    EXPECT_EQ(soundChannelSample(musicChannel), gameSounds.creditsMusic);
    std::printf("Frame cost in the window: %s\n", costs.summary().c_str());
}

}  // namespace
