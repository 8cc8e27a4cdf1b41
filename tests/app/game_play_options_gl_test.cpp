// The real executable played with real X input (xdotool) on a virtual display of its own: New
// game, the first panel closed, the engine started and the boat driven off with held keys, the
// pause, the options switched to the other language and without reflections, Back, Continue,
// the pause again and the quit; then once more in a window on a larger desktop, its menu clicked
// there. Each step is checked on the screen and saved in build/screenshots/options/ for a person
// to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "resources/texture_loader.h"
#include "support/data_mirror.h"
#include "support/game_process.h"
#include "support/locale_variables.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"
#include "support/x_player.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The menu's buttons by their middles, in screen pixels of an 800 x 600 game screen.
struct Spot {
    int x, y;
};
constexpr Spot newGame{625, 331}, options{625, 391}, quit{625, 451}, continueGame{625, 301}, yes{325, 241},
    language{225, 161}, reflection{225, 201}, back{525, 491};

// The column of the main buttons' captions, and the options' own captions.
int captionChanges(const ScreenShot& a, const ScreenShot& b) {
    return changedPixels(a, b, 550, 290, 700, 465) + changedPixels(a, b, 150, 145, 300, 212);
}

class GamePlayOptionsGlTest : public ::testing::Test {
protected:
    // A Czech desktop: without a settings file the game starts in Czech.
    LocaleVariables czechDesktop{nullptr, nullptr, "cs_CZ.UTF-8"};
    BitmapImage menuPicture;
    TempFolder run;
    const char* binary = std::getenv("GAME_BINARY");

    void SetUp() override {
        ASSERT_NE(binary, nullptr) << "GAME_BINARY is not set";
        ASSERT_TRUE(decodeBitmap("data/textures/hud/pozadi.bmp", menuPicture));
        // A run folder of its own, so the log and the saved game stay out of the shared one, and
        // the player's settings too.
        ASSERT_TRUE(mirrorFolder("data", run.file("data"), {"levels/save.dat"}));
        setenv("XDG_CONFIG_HOME", run.file("config").c_str(), 1);
        setenv("XDG_DATA_HOME", run.file("share").c_str(), 1);
    }

    // A click on the spot of a game picture shown at (left, top) in width x height pixels.
    bool click(const XPlayer& player, Spot at, int left = 0, int top = 0, int width = 800, int height = 600) const {
        return player.send("mousemove " + std::to_string(left + at.x * width / 800) + " " +
                           std::to_string(top + at.y * height / 600) + " sleep 0.3 click 1");
    }

    bool menuShown(const ScreenShot& s) const { return shareShowing(s, menuPicture) > 0.9; }

    // New game from the menu of a game picture shown at (left, top) in width x height pixels:
    // the tutorial's first panel.
    void startNewGame(const XPlayer& player, Display* display, int left = 0, int top = 0, int width = 800,
                      int height = 600) const {
        ScreenShot last;
        ASSERT_TRUE(click(player, newGame, left, top, width, height));
        ASSERT_TRUE(waitForScreen(
            display, seconds(30), last, [](const ScreenShot& s) { return panelShare(s) > 0.6; }, left, top, width, height))
            << "New game did not start the tutorial";
    }

    // Escape, Quit and Yes on a game picture shown at (left, top) in width x height pixels: the
    // game ends cleanly. The quit question is kept as keptAs when that is given.
    void pauseAndQuit(const XPlayer& player, Display* display, pid_t game, const char* keptAs, int left = 0,
                      int top = 0, int width = 800, int height = 600) const {
        ScreenShot last;
        ASSERT_TRUE(player.press("Escape"));
        ASSERT_TRUE(waitForScreen(
            display, seconds(20), last, [&](const ScreenShot& s) { return menuShown(s); }, left, top, width, height))
            << "Escape did not bring the menu";
        ASSERT_TRUE(click(player, quit, left, top, width, height));
        pause(800);
        if (keptAs) player.keep("options", keptAs);
        ASSERT_TRUE(click(player, yes, left, top, width, height));
        EXPECT_EQ(waitForExit(game, seconds(30)), 0);
    }
};

TEST_F(GamePlayOptionsGlTest, APlayerSwitchesTheOptionsInThePauseAndQuits) {
    GameOnDisplay played(800, 600, binary, run.path);
    ASSERT_EQ(played.failure, "");
    Display* display = played.display;
    const XPlayer& player = played.player;
    ScreenShot last;

    ASSERT_TRUE(waitForScreen(display, seconds(120), last, [&](const ScreenShot& s) { return menuShown(s); }))
        << "no menu; " << shareShowing(last, menuPicture) << " of its picture on screen";
    player.keep("options", "1-menu");
    const ScreenShot czechMenu = last;

    ASSERT_NO_FATAL_FAILURE(startNewGame(player, display));
    player.keep("options", "2-first-panel");
    ASSERT_TRUE(player.press("space"));

    // E, then W held: the boat leaves the home pier and the bay moves past.
    float startX = 0, startZ = 0;
    ASSERT_TRUE(lastBoatPosition(run.file("out.out"), startX, startZ));
    ASSERT_TRUE(player.press("e"));
    pause(2500);
    ASSERT_TRUE(player.send("keydown w"));
    pause(3000);
    const ScreenShot driving = grabScreen(display);
    pause(700);
    player.keep("options", "3-moving-bay");
    const ScreenShot drivingLater = grabScreen(display);
    ASSERT_TRUE(player.send("keyup w"));
    float x = 0, z = 0;
    ASSERT_TRUE(lastBoatPosition(run.file("out.out"), x, z));
    EXPECT_GT(std::hypot(x - startX, z - startZ), 20.0f) << "from " << startX << ", " << startZ << " to " << x << ", " << z;
    // Above the dashboard, the scene changes as the boat moves.
    EXPECT_GT(changedPixels(driving, drivingLater, 0, 60, 800, 460), 2000) << "the bay does not move";

    // Escape: the pause menu, with Continue.
    ASSERT_TRUE(player.press("Escape"));
    ASSERT_TRUE(waitForScreen(display, seconds(20), last, [&](const ScreenShot& s) { return menuShown(s); }))
        << "Escape did not bring the menu";
    player.keep("options", "4-paused");
    const ScreenShot paused = last;
    // The boat coasts on after W is let go; its last logged place is where the pause found it.
    float pausedX = 0, pausedZ = 0;
    ASSERT_TRUE(lastBoatPosition(run.file("out.out"), pausedX, pausedZ));
    EXPECT_GT(changedPixels(czechMenu, paused, 550, 290, 700, 310), 50) << "no Continue above New game";

    // Options, the other language, reflections off, then Back.
    ASSERT_TRUE(click(player, options));
    pause(800);
    const ScreenShot czechOptions = grabScreen(display);
    player.keep("options", "5-options-czech");
    ASSERT_TRUE(click(player, language));
    pause(800);
    const ScreenShot englishOptions = grabScreen(display);
    player.keep("options", "6-options-english");
    EXPECT_GT(captionChanges(czechOptions, englishOptions), 200) << "the captions did not change language";
    ASSERT_TRUE(click(player, reflection));
    pause(800);
    player.keep("options", "7-reflections-off");
    ASSERT_TRUE(click(player, back));
    pause(800);
    player.keep("options", "8-menu-english");

    // Continue: the game again, where it was left.
    ASSERT_TRUE(click(player, continueGame));
    ASSERT_TRUE(waitForScreen(display, seconds(20), last, [&](const ScreenShot& s) { return shareShowing(s, menuPicture) < 0.5; }))
        << "Continue did not return to the game";
    player.keep("options", "9-continued");
    float cx = 0, cz = 0;
    ASSERT_TRUE(lastBoatPosition(run.file("out.out"), cx, cz));
    EXPECT_LT(std::hypot(cx - pausedX, cz - pausedZ), 150.0f)
        << "Continue put the boat elsewhere: " << cx << ", " << cz << " after a pause at " << pausedX << ", " << pausedZ;

    // The pause again, Quit and Yes: a clean exit.
    pauseAndQuit(player, display, played.game, "10-quit-question");

    // The tutorial never ended, so nothing was saved; the options are kept for the next run.
    EXPECT_FALSE(fs::exists(run.file("data/levels/save.dat")));
    const std::string log = readFile(run.file("out.out"));
    EXPECT_EQ(log.find("SAVE"), std::string::npos);
    EXPECT_NE(log.find("MOLO : 5"), std::string::npos) << "the tutorial's script was read";
}

TEST_F(GamePlayOptionsGlTest, TheWindowedGameOnALargerDesktopTakesItsMenuClicks) {
    GameOnDisplay played(1280, 1024, binary, run.path, {"--windowed"});
    ASSERT_EQ(played.failure, "");
    Display* display = played.display;
    const XPlayer& player = played.player;

    // The window's place and size on the desktop, as the X server has it: the largest of the
    // game's sizes that the desktop holds, 1200 x 900, whose picture fills it.
    const Window window = waitForGameWindow(display, seconds(120));
    ASSERT_NE(window, 0u) << "no game window on the desktop";
    int left = -1, top = -1;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    XWindowAttributes attributes = {};
    XGetWindowAttributes(display, window, &attributes);
    const int width = attributes.width, height = attributes.height;
    EXPECT_EQ(width, 1200);
    EXPECT_EQ(height, 900);
    ASSERT_GE(left, 0);
    ASSERT_LE(left + width, 1280);
    ASSERT_LE(top + height, 1024);
    ScreenShot last;
    ASSERT_TRUE(waitForScreen(
        display, seconds(120), last, [&](const ScreenShot& s) { return menuShown(s); }, left, top, width, height))
        << "no menu in the window at " << left << ", " << top;
    player.keep("options", "11-windowed-menu");

    ASSERT_NO_FATAL_FAILURE(startNewGame(player, display, left, top, width, height));
    player.keep("options", "12-windowed-panel");

    pauseAndQuit(player, display, played.game, nullptr, left, top, width, height);
}

}  // namespace
