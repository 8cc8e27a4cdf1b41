// End-to-end test of the whole game as a player meets it: the real executable, started without
// arguments on a virtual display of its own, driven by real X input events (xdotool) from the
// menu over the live bay through the tutorial's first panel, a short drive, the pause and the
// quit confirmation to a clean exit. Each step is checked on the screen and saved as a picture
// in build/screenshots/play/ for a person to look at.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "resources/texture_loader.h"
#include "support/data_mirror.h"
#include "support/game_process.h"
#include "support/screen_grab.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"
#include "support/x_player.h"

namespace {

TEST(GamePlayGlTest, APlayerGoesFromTheMenuThroughTheTutorialToTheQuit) {
    const char* binary = std::getenv("GAME_BINARY");
    ASSERT_NE(binary, nullptr) << "GAME_BINARY is not set";
    BitmapImage menuPicture;
    ASSERT_TRUE(decodeBitmap("data/textures/hud/pozadi.bmp", menuPicture));

    // A run folder of its own, so the log and the saved game stay out of the shared one.
    TempFolder run;
    ASSERT_TRUE(mirrorFolder("data", run.file("data"), {"levels/save.dat"}));
    GameOnDisplay played(800, 600, binary, run.path);
    ASSERT_EQ(played.failure, "");
    Display* display = played.display;
    const XPlayer& player = played.player;
    ScreenShot last;

    // The menu over the live bay: the background's opaque parts on screen, the bay in its holes.
    const bool menuShown = waitForScreen(display, std::chrono::seconds(120), last,
                                   [&](const ScreenShot& s) { return shareShowing(s, menuPicture) > 0.9; });
    player.keep("play", "1-menu");
    ASSERT_TRUE(menuShown) << "no menu; " << shareShowing(last, menuPicture) << " of its picture on screen";
    // The hole left of the buttons shows the scene, not the magenta key or black.
    int scenePixels = 0;
    for (int y = 300; y < 560; y += 10)
        for (int x = 40; x < 500; x += 10) {
            const Pixel p = last.at(x, y);
            const bool magenta = p.r > 200 && p.g < 60 && p.b > 200;
            if (!magenta && p.r + p.g + p.b > 60) ++scenePixels;
        }
    EXPECT_GT(scenePixels, 500) << "the bay does not show through the menu";

    // New game (no saved game here): the tutorial starts with its first panel.
    ASSERT_TRUE(player.send("mousemove 625 331"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    player.keep("play", "2-menu-new-game-hovered");
    ASSERT_TRUE(player.send("click 1"));
    const bool panelShown =
        waitForScreen(display, std::chrono::seconds(30), last, [&](const ScreenShot& s) { return panelShare(s) > 0.6; });
    player.keep("play", "3-tutorial-first-panel");
    ASSERT_TRUE(panelShown) << "no message panel; " << panelShare(last) << " of its place is light";
    EXPECT_LT(shareShowing(last, menuPicture), 0.5) << "the menu is still drawn over the game";
    const ScreenShot firstPanel = last;

    // Space closes it: the next panel's text takes its place.
    ASSERT_TRUE(player.press("space"));
    const bool nextPanel = waitForScreen(display, std::chrono::seconds(20), last, [&](const ScreenShot& s) {
        return panelShare(s) > 0.6 && changedPixels(s, firstPanel, 255, 225, 555, 340) > 300;
    });
    player.keep("play", "4-tutorial-second-panel");
    EXPECT_TRUE(nextPanel) << "Space did not change the panel";

    // E starts the engine, W gives throttle: the boat leaves the tutorial's start.
    float startX = 0, startZ = 0;
    ASSERT_TRUE(lastBoatPosition(run.file("out.out"), startX, startZ));
    ASSERT_TRUE(player.press("e"));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_TRUE(player.send("keydown w"));
    std::this_thread::sleep_for(std::chrono::seconds(4));
    player.keep("play", "5-driving");
    ASSERT_TRUE(player.send("keyup w"));
    float x = 0, z = 0;
    ASSERT_TRUE(lastBoatPosition(run.file("out.out"), x, z));
    EXPECT_GT(std::hypot(x - startX, z - startZ), 20.0f) << "from " << startX << ", " << startZ << " to " << x << ", " << z;

    // Escape pauses: the menu comes back, with Continue offered.
    ASSERT_TRUE(player.press("Escape"));
    const bool paused = waitForScreen(display, std::chrono::seconds(20), last,
                                [&](const ScreenShot& s) { return shareShowing(s, menuPicture) > 0.9; });
    player.keep("play", "6-paused");
    EXPECT_TRUE(paused) << "Escape did not bring the menu";

    // Quit, then Yes: the game ends with exit code 0.
    ASSERT_TRUE(player.send("mousemove 625 451 click 1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    player.keep("play", "7-quit-question");
    ASSERT_TRUE(player.send("mousemove 325 241 click 1"));
    EXPECT_EQ(waitForExit(played.game, std::chrono::seconds(30)), 0);
}

}  // namespace
