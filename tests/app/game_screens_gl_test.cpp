// The real executable on a 1920 x 1080 desktop with real X input: the window --windowed opens,
// the same window resized by the window system, full screen on the desktop, and a start without
// --windowed where the display has no 800 x 600 mode. Each screen must show the menu's picture in
// the largest centred 4:3 area with black bars beside it, and a menu click there must hit its
// button. The screens are kept in build/screenshots/screens/ for a person to look at.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/picture_area.h"
#include "resources/texture_loader.h"
#include "support/data_mirror.h"
#include "support/game_process.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"
#include "support/x_player.h"

namespace {

using std::chrono::seconds;

constexpr int desktopWidth = 1920, desktopHeight = 1080;

// The menu's buttons by their middles, in overlay units.
struct Spot {
    int x, y;
};
constexpr Spot newGame{625, 331}, options{625, 391}, quit{625, 451}, yes{325, 241}, back{525, 491};

// The game window as the X server has it: its client area on the desktop and the picture area in it.
struct Shown {
    int left = 0, top = 0, width = 0, height = 0;
    PictureArea area;
};

class GameScreensGlTest : public ::testing::Test {
protected:
    // Only the server's built-in fonts: no message box can be made with them, as on a machine
    // without X fonts, so the question that the display's missing 800 x 600 mode raises cannot
    // be shown. (The game draws its own texts.)
    VirtualDisplay screen{desktopWidth, desktopHeight, 15000, "built-ins"};
    Display* display = nullptr;
    BitmapImage menuPicture;
    TempFolder run;
    const char* binary = std::getenv("GAME_BINARY");
    pid_t game = -1;
    Window window = 0;

    void SetUp() override {
        ASSERT_NE(binary, nullptr) << "GAME_BINARY is not set";
        ASSERT_FALSE(screen.name.empty()) << screen.failure;
        display = XOpenDisplay(screen.name.c_str());
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(decodeBitmap("data/textures/hud/pozadi.bmp", menuPicture));
        // A run folder and a settings folder of its own.
        ASSERT_TRUE(mirrorFolder("data", run.file("data"), {"levels/save.dat"}));
        setenv("XDG_CONFIG_HOME", run.file("config").c_str(), 1);
        setenv("XDG_DATA_HOME", run.file("share").c_str(), 1);
    }

    // A game that a failed test left running is ended.
    void TearDown() override {
        if (game > 0) waitForExit(game, seconds(0));
        if (display) XCloseDisplay(display);
    }

    // Starts the game and waits for its window.
    void start(const std::vector<std::string>& arguments, int errorFd = -1) {
        game = startGame(binary, run.path, screen.name, arguments, errorFd);
        ASSERT_GT(game, 0);
        window = waitForGameWindow(display, seconds(120));
        ASSERT_NE(window, 0u) << "no window captioned Bay Courier";
    }

    Shown shown() const {
        Shown s;
        XWindowAttributes attributes = {};
        XGetWindowAttributes(display, window, &attributes);
        Window child;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &s.left, &s.top, &child);
        s.width = attributes.width;
        s.height = attributes.height;
        s.area = pictureArea(s.width, s.height);
        return s;
    }

    // Asks for the window's new size as a window manager would and waits until the window has it.
    Shown resize(int width, int height) {
        XResizeWindow(display, window, unsigned(width), unsigned(height));
        XSync(display, False);
        Shown s = shown();
        for (int wait = 0; wait < 100 && (s.width != width || s.height != height); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            s = shown();
        }
        return s;
    }

    // Polls the picture area until the condition holds; the last look is kept in last.
    bool waitForPicture(const Shown& s, seconds limit, ScreenShot& last,
                        const std::function<bool(const ScreenShot&)>& holds) const {
        return waitForScreen(display, limit, last, holds, s.left + s.area.x, s.top + s.area.y, s.area.width,
                             s.area.height);
    }

    bool menuShown(const ScreenShot& s) const { return shareShowing(s, menuPicture) > 0.9; }

    // The share of black pixels in the bars left and right of the picture, or above and below it;
    // 1 when the picture fills the window.
    double barsBlack(const Shown& s) const {
        const PictureArea& a = s.area;
        const int bars[4][4] = {{0, 0, a.x, s.height},
                                {a.x + a.width, 0, s.width - a.x - a.width, s.height},
                                {0, 0, s.width, a.y},
                                {0, a.y + a.height, s.width, s.height - a.y - a.height}};
        int black = 0, all = 0;
        for (const auto& bar : bars) {
            if (bar[2] <= 0 || bar[3] <= 0) continue;
            const ScreenShot grab = grabScreen(display, s.left + bar[0], s.top + bar[1], bar[2], bar[3]);
            for (const Pixel& p : grab.pixels) {
                ++all;
                if (p.r + p.g + p.b < 24) ++black;
            }
        }
        return all ? double(black) / all : 1.0;
    }

    // Moves the pointer onto the spot of the picture and clicks.
    bool click(const Shown& s, Spot at) const {
        const int x = s.left + s.area.x + at.x * s.area.width / 800;
        const int y = s.top + s.area.y + at.y * s.area.height / 600;
        return XPlayer(screen.name).send("mousemove " + std::to_string(x) + " " + std::to_string(y) +
                                         " sleep 0.3 click 1");
    }

    void keep(const std::string& name) const { XPlayer(screen.name).keep("screens", name); }
};

// Whether a window manager may change the window's size (and maximise it): a window that may
// not carries equal minimum and maximum sizes in its size hints.
bool resizable(Display* display, Window window) {
    XSizeHints hints = {};
    long supplied = 0;
    if (!XGetWMNormalHints(display, window, &hints, &supplied)) return true;
    if (!(hints.flags & PMaxSize)) return true;
    return !(hints.flags & PMinSize) || hints.min_width != hints.max_width || hints.min_height != hints.max_height;
}

TEST_F(GameScreensGlTest, WindowedOpensTheLargestSizeAndTheResizedWindowKeepsThePictureAndItsClicks) {
    ASSERT_NO_FATAL_FAILURE(start({"--windowed"}));
    Shown s = shown();
    // 1600 x 1200 does not fit a 1080-line desktop; 1200 x 900 does.
    EXPECT_EQ(s.width, 1200);
    EXPECT_EQ(s.height, 900);
    EXPECT_TRUE(resizable(display, window)) << "the window's size is fixed for the window manager";

    ScreenShot mainMenu, last;
    ASSERT_TRUE(waitForPicture(s, seconds(120), mainMenu, [&](const ScreenShot& p) { return menuShown(p); }))
        << "no menu in the 1200 x 900 window; " << shareShowing(mainMenu, menuPicture) << " of its picture shown";
    keep("1-windowed-1200x900");
    // The options' own buttons appear where the main menu has none.
    const auto optionsShown = [&](const ScreenShot& p) { return changedPixels(mainMenu, p, 150, 145, 300, 212) > 200; };
    ASSERT_TRUE(click(s, options));
    EXPECT_TRUE(waitForPicture(s, seconds(30), last, optionsShown)) << "Options, clicked at 1200 x 900, missed";

    // The window system's request for 4:3 at another size: the picture fills it.
    s = resize(1000, 750);
    ASSERT_EQ(s.width, 1000);
    ASSERT_EQ(s.height, 750);
    EXPECT_TRUE(waitForPicture(s, seconds(30), last, [&](const ScreenShot& p) { return menuShown(p) && optionsShown(p); }))
        << "the options are not shown whole at 1000 x 750; " << shareShowing(last, menuPicture);
    keep("2-resized-1000x750");
    ASSERT_TRUE(click(s, back));
    EXPECT_TRUE(waitForPicture(s, seconds(30), last, [&](const ScreenShot& p) { return menuShown(p) && !optionsShown(p); }))
        << "Back, clicked at 1000 x 750, missed";

    // Wider than 4:3: the picture at 1200 x 900 between black bars 200 pixels wide.
    s = resize(1600, 900);
    ASSERT_EQ(s.width, 1600);
    EXPECT_EQ(s.area.x, 200);
    EXPECT_EQ(s.area.width, 1200);
    EXPECT_TRUE(waitForPicture(s, seconds(30), last, [&](const ScreenShot& p) { return menuShown(p); }))
        << "no menu between the bars at 1600 x 900; " << shareShowing(last, menuPicture);
    EXPECT_GT(barsBlack(s), 0.99);
    keep("3-resized-1600x900");
    // Quit brings its question, whose Yes ends the game.
    ASSERT_TRUE(click(s, quit));
    EXPECT_TRUE(waitForPicture(s, seconds(30), last, [&](const ScreenShot& p) {
        return changedPixels(mainMenu, p, 250, 225, 550, 255) > 300;
    })) << "Quit, clicked at 1600 x 900, missed";
    keep("4-quit-question-1600x900");
    ASSERT_TRUE(click(s, yes));
    EXPECT_EQ(waitForExit(game, seconds(30)), 0);
    game = -1;
}

TEST_F(GameScreensGlTest, DesktopFullScreenLetterboxesThePictureWithoutAModeChange) {
    run.write("config/baycourier/settings.ini", "[options]\nfullscreen = desktop\n");
    ASSERT_NO_FATAL_FAILURE(start({}));
    const Shown s = shown();
    EXPECT_EQ(s.left, 0);
    EXPECT_EQ(s.top, 0);
    EXPECT_EQ(s.width, desktopWidth);
    EXPECT_EQ(s.height, desktopHeight);
    EXPECT_EQ(DisplayWidth(display, DefaultScreen(display)), desktopWidth) << "the display mode changed";
    EXPECT_EQ(s.area.x, 240);
    EXPECT_EQ(s.area.width, 1440);

    ScreenShot last;
    ASSERT_TRUE(waitForPicture(s, seconds(120), last, [&](const ScreenShot& p) { return menuShown(p); }))
        << "no menu on the desktop; " << shareShowing(last, menuPicture) << " of its picture shown";
    EXPECT_GT(barsBlack(s), 0.99);
    keep("5-desktop-fullscreen");
    ASSERT_TRUE(click(s, newGame));
    EXPECT_TRUE(waitForPicture(s, seconds(60), last, [](const ScreenShot& p) { return panelShare(p) > 0.6; }))
        << "New game, clicked on the desktop's full screen, did not start the tutorial";
    keep("6-desktop-first-panel");
    sendClose(display, window);
    EXPECT_EQ(waitForExit(game, seconds(30)), 0);
    game = -1;
}

TEST_F(GameScreensGlTest, WithoutTheModeAndWithoutAQuestionBoxTheGamePlaysInAWindow) {
    // The display offers only its own 1920 x 1080 mode, and no box can be shown on it (see the
    // display's fonts above).
    int errorPipe[2];
    ASSERT_EQ(pipe(errorPipe), 0);
    ASSERT_NO_FATAL_FAILURE(start({}, errorPipe[1]));
    close(errorPipe[1]);
    const Shown s = shown();
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 600);
    ScreenShot last;
    EXPECT_TRUE(waitForPicture(s, seconds(120), last, [&](const ScreenShot& p) { return menuShown(p); }))
        << "no menu in the window; " << shareShowing(last, menuPicture) << " of its picture shown";
    keep("7-no-mode-window");
    sendClose(display, window);
    EXPECT_EQ(waitForExit(game, seconds(30)), 0);
    game = -1;
    std::string errors;
    char buffer[512];
    for (ssize_t got; (got = read(errorPipe[0], buffer, sizeof buffer)) > 0;) errors.append(buffer, size_t(got));
    close(errorPipe[0]);
    EXPECT_NE(errors.find("Bay Courier: The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed "
                          "Mode Instead?\n"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Bay Courier: the question could not be shown; taken as Yes: the game plays in a window.\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("Program Will Now Close."), std::string::npos) << errors;
}

}  // namespace
