// Tests for the frame state machine, driven through runFrame with synthetic keys, clicks and
// cursor positions over the real startup in a copy of the generated data with small fixture
// missions: the menu's transitions, the pause and Continue, failure, the credits and their two
// ends, the quit, and the input that must not carry over from one screen to the next.
#include "game/game_flow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "app/window.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "common/input_state.h"
#include "game/credits.h"
#include "game/hud.h"
#include "game/menu.h"
#include "game/mission_queue.h"
#include "game/mission_script.h"
#include "game/startup.h"
#include "physics/boat.h"
#include "physics/pier_collision.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "platform/virtual_keys.h"
#include "resources/game_sounds.h"
#include "world/terrain.h"
#include "support/data_mirror.h"
#include "support/gl_window.h"
#include "support/island_drive.h"
#include "support/mission_state.h"
#include "support/missions_guide.h"
#include "support/sound_device.h"
#include "support/temp_folder.h"
#include "support/working_folder.h"

namespace {

CursorPoint fakeCursor;

bool readFakeCursor(CursorPoint& point, int, int) {
    point = fakeCursor;
    return true;
}

// Small missions whose every step the tests can see: two messages, a goal and a pier target in
// the tutorial, then one mission, then the end of the game.
const char tutorialScript[] =
    "*\nWelcome aboard\nPress Space\n\n"
    "*\nSecond panel\n\n"
    "G\nDock at pier 3\n\n"
    "M   3\nYou made it\n";
const char missionOneScript[] = "*\nMission one\n\nM   5\nBuoy reached\n";

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

class GameFlowGlTest : public ::testing::Test {
protected:
    static TempFolder* folder;
    static WorkingFolder* working;
    static bool ready;

    static void SetUpTestSuite() {
        folder = new TempFolder;
        const std::vector<std::string> replaced = {"levels/levels_eng.dat", "levels/levels_czech.dat",
                                                   "levels/english/tutorial.dat", "levels/czech/tutorial.dat",
                                                   "levels/save.dat"};
        if (!mirrorFolder("data", folder->file("data"), replaced)) return;
        for (const char* language : {"english", "czech"}) {
            const std::string levels = std::string("data/levels/") + language + "/";
            writeFile(folder->file(levels + "tutorial.dat"), tutorialScript);
            writeFile(folder->file(levels + "one.dat"), missionOneScript);
        }
        writeFile(folder->file("data/levels/levels_eng.dat"),
                  "data/levels/english/tutorial.dat\ndata/levels/english/one.dat\ncredits\n");
        writeFile(folder->file("data/levels/levels_czech.dat"),
                  "data/levels/czech/tutorial.dat\ndata/levels/czech/one.dat\ncredits\n");
        working = new WorkingFolder(folder->path);
        if (!working->entered) return;
        disableSoundDevice();
        answerMessageBoxesAutomatically(IDYES);
        windowStartup = runStartup;
        ready = openWindow(800, 600, 32, false);
        menuCursorSource = readFakeCursor;
    }

    void SetUp() override {
        ASSERT_TRUE(ready) << "the game did not start";
        std::remove("data/levels/save.dat");
        inGame = false;
        missionFailed = false;
        gameStarted = false;
        language = 1;
        reflectionsEnabled = true;
        gameFlow.menuState = MainMenu;
        for (int i = 0; i < buttonCount; ++i) gameFlow.buttons[i].active = i <= QuitButton;
        missionQueue.commands.clear();
        messagePanels.clear();
        std::fill(std::begin(keyState), std::end(keyState), false);
        mouseClicked = false;
        escapeRequested = false;
        FSOUND_StopSound(FSOUND_ALL);
        FSOUND_PlaySound(musicChannel, gameSounds.menuMusic);
        discardMessages();
        frame();
    }

    static void frame(double seconds = 0.02) {
        frameTime = seconds;
        gameFlow.runFrame();
    }

    static void pointAt(ButtonIndex index) {
        const MenuButton& b = gameFlow.buttons[index];
        fakeCursor = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    }

    // A click released over the button, seen by the next frame.
    static void click(ButtonIndex index) {
        pointAt(index);
        mouseClicked = true;
        frame();
    }

    static void startTutorial() {
        click(NewGameButton);
        frame();
        ASSERT_TRUE(inGame);
    }

    static bool playing(int channel, FSOUND_SAMPLE* sample) {
        return FSOUND_IsPlaying(channel) && soundChannelSample(channel) == sample;
    }

    static bool playingGameTune() {
        const FSOUND_SAMPLE* now = soundChannelSample(musicChannel);
        return FSOUND_IsPlaying(musicChannel) &&
               std::find(std::begin(gameSounds.gameTunes), std::end(gameSounds.gameTunes), now) !=
                   std::end(gameSounds.gameTunes);
    }

    static bool quitPosted() {
        Message message;
        while (peekMessage(message))
            if (message.message == WM_QUIT) return message.wParam == 0;
        return false;
    }

    static void writeSave(const char* text) { writeFile("data/levels/save.dat", text); }
};

TempFolder* GameFlowGlTest::folder = nullptr;
WorkingFolder* GameFlowGlTest::working = nullptr;
bool GameFlowGlTest::ready = false;

TEST_F(GameFlowGlTest, NewGameWithoutASavedGameStartsTheTutorialInTheNextFrame) {
    click(NewGameButton);
    EXPECT_EQ(gameFlow.menuState, NewGameConfirm);
    EXPECT_FALSE(inGame);
    EXPECT_TRUE(playing(clickChannel, gameSounds.click));

    frame();
    ASSERT_TRUE(inGame);
    EXPECT_EQ(playerBoat.position.x, 6420.0f);
    EXPECT_EQ(playerBoat.position.y, 1.5f);
    EXPECT_EQ(playerBoat.position.z, 3272.0f);
    EXPECT_EQ(playerBoat.orientation.y, 90.0f);
    EXPECT_EQ(playerBoat.boatCondition, 100);
    EXPECT_EQ(missionQueue.missionNumber, 0);
    EXPECT_EQ(missionQueue.timeLeft, 600.0);
    EXPECT_EQ(missionQueue.commands.size(), 4u);
    EXPECT_TRUE(playingGameTune());

    // One command a frame: the two messages become panels, then the goal reaches the HUD, and
    // the pier target waits at the front.
    frame();
    ASSERT_EQ(messagePanels.size(), 1u);
    EXPECT_EQ(messagePanels.front().text[0], "Welcome aboard");
    frame();
    EXPECT_EQ(messagePanels.size(), 2u);
    frame();
    EXPECT_EQ(hud.goalLines[0], "Dock at pier 3");
    frame();
    ASSERT_EQ(missionQueue.commands.size(), 1u);
    EXPECT_EQ(missionQueue.commands.front().code, 3);

    // Space held down dismisses one panel; the next needs a new press.
    keyState[VK_SPACE] = true;
    frame();
    EXPECT_EQ(messagePanels.size(), 1u);
    EXPECT_FALSE(keyState[VK_SPACE]);
    frame();
    EXPECT_EQ(messagePanels.size(), 1u);
    EXPECT_EQ(messagePanels.front().text[0], "Second panel");
}

TEST_F(GameFlowGlTest, NewGameWithASavedGameWaitsForYesOrNo) {
    writeSave("2\n100\n1\n200\n0\n45\n0\n");
    click(NewGameButton);
    frame();
    EXPECT_FALSE(inGame);
    EXPECT_EQ(gameFlow.menuState, NewGameConfirm);
    EXPECT_TRUE(gameFlow.buttons[YesButton].active);
    EXPECT_FALSE(gameFlow.buttons[NewGameButton].active);

    // The main column stays drawn behind the warning, and a click on it is taken and does nothing.
    click(QuitButton);
    EXPECT_EQ(gameFlow.menuState, NewGameConfirm);
    EXPECT_FALSE(mouseClicked);
    EXPECT_FALSE(quitPosted());

    click(NoButton);
    EXPECT_EQ(gameFlow.menuState, MainMenu);
    EXPECT_TRUE(gameFlow.buttons[NewGameButton].active);
    EXPECT_FALSE(gameFlow.buttons[YesButton].active);

    click(NewGameButton);
    click(YesButton);
    EXPECT_TRUE(inGame);
    EXPECT_EQ(missionQueue.missionNumber, 0);
    EXPECT_EQ(gameFlow.menuState, NewGameConfirm);
}

TEST_F(GameFlowGlTest, LoadGameStaysInTheMenuWithoutASaveAndResumesOne) {
    click(LoadGameButton);
    EXPECT_EQ(gameFlow.menuState, MainMenu);
    EXPECT_FALSE(inGame);

    writeSave("1\n6000\n1.5\n3000\n0\n45\n0\n");
    click(LoadGameButton);
    ASSERT_TRUE(inGame);
    EXPECT_EQ(gameFlow.menuState, LoadGame);
    EXPECT_EQ(missionQueue.missionNumber, 1);
    EXPECT_EQ(playerBoat.position.x, 6000.0f);
    EXPECT_EQ(playerBoat.position.z, 3000.0f);
    EXPECT_EQ(playerBoat.orientation.y, 45.0f);
    EXPECT_EQ(missionQueue.commands.size(), 2u);
    EXPECT_TRUE(playingGameTune());
}

TEST_F(GameFlowGlTest, OptionsToggleTheSwitchesAndBackReturns) {
    click(OptionsButton);
    EXPECT_EQ(gameFlow.menuState, Options);
    EXPECT_FALSE(gameFlow.buttons[NewGameButton].active);
    EXPECT_TRUE(gameFlow.buttons[LanguageButton].active);

    struct Case {
        ButtonIndex button;
        bool reflections;
        int language;
    };
    const Case cases[] = {{ReflectionButton, false, 1}, {ReflectionButton, true, 1}, {LanguageButton, true, 0},
                          {QuitButton, true, 0}, {LanguageButton, true, 1}};
    for (const Case& c : cases) {
        click(c.button);
        EXPECT_EQ(gameFlow.menuState, Options) << "button " << c.button;
        EXPECT_EQ(reflectionsEnabled, c.reflections) << "button " << c.button;
        EXPECT_EQ(language, c.language) << "button " << c.button;
    }

    click(BackButton);
    EXPECT_EQ(gameFlow.menuState, MainMenu);
    EXPECT_TRUE(gameFlow.buttons[NewGameButton].active);
    EXPECT_FALSE(gameFlow.buttons[ReflectionButton].active);
    EXPECT_FALSE(gameFlow.buttons[BackButton].active);
    EXPECT_TRUE(gameFlow.buttons[LanguageButton].active);
}

TEST_F(GameFlowGlTest, CreditsEndByThemselvesAfter84SecondsWithTheirMusicOn) {
    click(CreditsButton);
    ASSERT_EQ(gameFlow.menuState, CreditsScreen);
    EXPECT_EQ(credits.scrollY, 1250.0f);
    EXPECT_TRUE(playing(musicChannel, gameSounds.creditsMusic));
    for (int second = 1; second < 84; ++second) {
        frame(1.0);
        ASSERT_EQ(gameFlow.menuState, CreditsScreen) << "ended after " << second << " seconds";
    }
    frame(1.0);
    EXPECT_EQ(gameFlow.menuState, MainMenu);
    EXPECT_TRUE(playing(musicChannel, gameSounds.creditsMusic));
}

TEST_F(GameFlowGlTest, TheCreditsAloneAreOnScreenAndALongFrameStillEndsThem) {
    click(CreditsButton);
    // The first credits frame: the top bar over black, the logo still below the screen.
    frame(0.0);
    const std::vector<std::uint8_t> first = readBackBuffer();
    const Rgb bar = pixelAt(first, 400, 20), middle = pixelAt(first, 400, 300), left = pixelAt(first, 100, 500);
    EXPECT_GT(bar.r + bar.g + bar.b, 60) << "no top bar";
    EXPECT_EQ(middle.r + middle.g + middle.b, 0) << "the scene or the menu shows behind the credits";
    EXPECT_EQ(left.r + left.g + left.b, 0) << "the scene or the menu shows behind the credits";
    // A frame long enough to jump past the end ends them all the same.
    frame(1000.0);
    EXPECT_EQ(gameFlow.menuState, MainMenu);
}

TEST_F(GameFlowGlTest, EscapeEndsTheCreditsAtOnceWithTheMenuMusic) {
    click(CreditsButton);
    frame();
    escapeRequested = true;
    frame();
    EXPECT_EQ(gameFlow.menuState, MainMenu);
    EXPECT_FALSE(escapeRequested);
    EXPECT_TRUE(playing(musicChannel, gameSounds.menuMusic));
}

TEST_F(GameFlowGlTest, TheEndCommandOfTheGameStartsTheCredits) {
    startTutorial();
    missionQueue.commands.clear();
    MissionCommand end;
    end.code = CommandEnd;
    missionQueue.commands.push_back(end);
    frame();
    EXPECT_EQ(gameFlow.menuState, CreditsScreen);
    EXPECT_FALSE(inGame);
    EXPECT_TRUE(missionQueue.commands.empty());
    EXPECT_EQ(credits.scrollY, 1250.0f);
    EXPECT_TRUE(playing(musicChannel, gameSounds.creditsMusic));
}

TEST_F(GameFlowGlTest, PauseAndContinueRestoreTheExactPose) {
    startTutorial();
    frame();
    escapeRequested = true;
    frame();
    ASSERT_FALSE(inGame);
    EXPECT_EQ(gameFlow.menuState, MainMenu);
    EXPECT_TRUE(gameStarted);
    EXPECT_FALSE(escapeRequested);
    EXPECT_TRUE(gameFlow.buttons[ContinueButton].active);
    EXPECT_TRUE(playing(musicChannel, gameSounds.menuMusic));
    // Behind the menu the camera looks at the bay from the menu backdrop.
    EXPECT_EQ(playerBoat.position.x, 4270.0f);
    EXPECT_EQ(playerBoat.position.z, 1080.0f);
    EXPECT_EQ(playerBoat.orientation.y, 200.0f);
    const Vector3 pausedPosition = gameFlow.savedPosition, pausedOrientation = gameFlow.savedOrientation;
    EXPECT_EQ(pausedPosition.x, 6420.0f);

    frame();
    click(ContinueButton);
    ASSERT_TRUE(inGame);
    EXPECT_EQ(gameFlow.menuState, ContinueGame);
    EXPECT_EQ(std::memcmp(&playerBoat.position, &pausedPosition, sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(&playerBoat.orientation, &pausedOrientation, sizeof(Vector3)), 0);
    EXPECT_TRUE(playing(continueClickChannel, gameSounds.click));
    EXPECT_TRUE(playingGameTune());
}

TEST_F(GameFlowGlTest, AFailedMissionLeavesForTheMenuWithoutContinue) {
    struct Case {
        const char* what;
        double timeLeft;
        int condition;
    };
    const Case cases[] = {{"time out", -0.5, 100}, {"wrecked", 300, 0}};
    for (const Case& c : cases) {
        SetUp();
        startTutorial();
        missionQueue.timeLeft = c.timeLeft;
        playerBoat.boatCondition = c.condition;
        frame();
        EXPECT_TRUE(missionFailed) << c.what;
        EXPECT_FALSE(inGame) << c.what;
        EXPECT_EQ(gameFlow.menuState, MainMenu) << c.what;
        EXPECT_TRUE(playing(musicChannel, gameSounds.menuMusic)) << c.what;
        // The red failure text shows through the menu background's window onto the bay.
        frame();
        const std::vector<std::uint8_t> menu = readBackBuffer();
        int red = 0;
        for (int y = 276; y < 306; ++y)
            for (int x = 300; x < 520; ++x) {
                const Rgb p = pixelAt(menu, x, y);
                if (p.r > 180 && p.g < 60 && p.b < 60) ++red;
            }
        EXPECT_GT(red, 100) << c.what << ": no failure text";
        // Continue is not offered: a click where it would be does nothing.
        click(ContinueButton);
        EXPECT_FALSE(inGame) << c.what;
        EXPECT_EQ(gameFlow.menuState, MainMenu) << c.what;
        // A new game clears the failure.
        startTutorial();
        EXPECT_FALSE(missionFailed) << c.what;
    }
}

TEST_F(GameFlowGlTest, QuitAsksFirstAndYesPostsTheQuit) {
    click(QuitButton);
    EXPECT_EQ(gameFlow.menuState, QuitConfirm);
    click(NoButton);
    EXPECT_EQ(gameFlow.menuState, MainMenu);
    EXPECT_FALSE(quitPosted());
    click(QuitButton);
    click(YesButton);
    EXPECT_TRUE(quitPosted());
}

TEST_F(GameFlowGlTest, AClickNoButtonTakesIsForgotten) {
    const CursorPoint misses[] = {{600, 322}, {550, 330}, {700, 340}, {50, 50}};
    for (const CursorPoint& miss : misses) {
        fakeCursor = miss;
        mouseClicked = true;
        frame();
        EXPECT_EQ(gameFlow.menuState, MainMenu) << miss.x << ", " << miss.y;
        EXPECT_FALSE(mouseClicked) << miss.x << ", " << miss.y;
    }
    // Moved onto a button afterwards, the cursor finds no click waiting.
    pointAt(QuitButton);
    frame();
    EXPECT_EQ(gameFlow.menuState, MainMenu);
}

TEST_F(GameFlowGlTest, EscapePressedInTheMenuDoesNotPauseTheNextGame) {
    escapeRequested = true;
    frame();
    startTutorial();
    frame();
    frame();
    EXPECT_TRUE(inGame);
}

TEST_F(GameFlowGlTest, AClickFromAnotherScreenIsNotTakenByTheMenu) {
    // Released during the game, over where Quit will be: the pause menu must not quit.
    startTutorial();
    pointAt(QuitButton);
    mouseClicked = true;
    escapeRequested = true;
    frame();
    ASSERT_FALSE(inGame);
    frame();
    EXPECT_EQ(gameFlow.menuState, MainMenu);

    // Released on the credits, and Escape ends them: the menu after them must not act on it.
    click(CreditsButton);
    pointAt(QuitButton);
    mouseClicked = true;
    escapeRequested = true;
    frame();
    ASSERT_EQ(gameFlow.menuState, MainMenu);
    frame();
    EXPECT_EQ(gameFlow.menuState, MainMenu);
}

// The example of the missions guide, played as a mission: its panels and goals reach the screen
// one a frame, each pier target waits until the boat rests beside its station, and closing the
// last panel starts the next mission of the list.
TEST_F(GameFlowGlTest, TheMissionsGuidesExamplePlaysThroughToTheNextMission) {
    const std::string example = missionsGuideExample();
    ASSERT_FALSE(example.empty()) << "no example in docs/missions.md";
    startTutorial();
    writeFile("data/levels/english/example.dat", example);
    loadMissionScript("data/levels/english/example.dat");
    const std::vector<std::string> codes = describeMissionQueue();
    ASSERT_EQ(codes.size(), 5u);

    // Rests the boat in open water within docking range of the station and runs a frame.
    const auto dockAt = [](int station) {
        float x = 0, z = 0;
        if (!dockingSpot(station, x, z)) return false;
        playerBoat.position.x = x;
        playerBoat.position.z = z;
        playerBoat.speed = 0;
        frame();
        return true;
    };
    const auto pressSpace = [] {
        keyState[VK_SPACE] = true;
        frame();
    };
    frame();
    ASSERT_EQ(messagePanels.size(), 1u);
    EXPECT_EQ(messagePanels.front().text[0], "Good morning! A diver left");
    frame();
    EXPECT_EQ(hud.goalLines[0], "Go west to the buoy by the");
    EXPECT_EQ(hud.goalLines[1], "old wreck, station 5.");
    pressSpace();
    EXPECT_TRUE(messagePanels.empty());
    ASSERT_EQ(missionQueue.commands.front().code, 5);
    // The boat starts beside the home pier; station 6 is not the one awaited.
    frame();
    EXPECT_TRUE(messagePanels.empty());
    ASSERT_TRUE(dockAt(5));
    ASSERT_EQ(messagePanels.size(), 1u);
    EXPECT_EQ(messagePanels.front().text[0], "The crate is on board.");
    frame();
    EXPECT_EQ(hud.goalLines[0], "Bring the crate to the");
    pressSpace();
    ASSERT_TRUE(dockAt(6));
    ASSERT_EQ(messagePanels.size(), 1u);
    EXPECT_EQ(messagePanels.front().text[0], "Well done, skipper!");
    EXPECT_TRUE(missionQueue.commands.empty());
    EXPECT_EQ(missionQueue.missionNumber, 0);
    pressSpace();
    frame();
    EXPECT_EQ(missionQueue.missionNumber, 1);
    frame();
    ASSERT_FALSE(messagePanels.empty());
    EXPECT_EQ(messagePanels.front().text[0], "Mission one");
}

}  // namespace
