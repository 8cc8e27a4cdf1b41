// End-to-end tests of the game executable: it presents frames on a display and ends with exit code
// 0 when its window is closed; without a display, or with one it cannot reach, it says so on
// standard error and exits with 1, and so it does in a box when its memory runs out.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include "common/regular_file.h"
#include "resources/texture_loader.h"
#include "support/data_mirror.h"
#include "support/game_process.h"
#include "support/screen_grab.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"
#include "support/x_player.h"

namespace {

std::string gameBinary() {
    const char* binary = std::getenv("GAME_BINARY");
    return binary ? binary : "";
}

// Starts the game on the given X display, with the argument when it is not null; its standard
// error goes to errorFd when that is not -1. Without an X display (null) DISPLAY is not set,
// WAYLAND_DISPLAY is the given Wayland display (none when null) and the video system is left to
// choose its driver itself.
pid_t startGame(const char* display, int errorFd, const char* argument = nullptr, const char* wayland = nullptr) {
    const std::string binary = gameBinary();
    const pid_t game = fork();
    if (game == 0) {
        if (display) {
            setenv("DISPLAY", display, 1);
            // Only X: no other video system may stand in for a display that is not there.
            setenv("SDL_VIDEODRIVER", "x11", 1);
        } else {
            unsetenv("DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            if (wayland)
                setenv("WAYLAND_DISPLAY", wayland, 1);
            else
                unsetenv("WAYLAND_DISPLAY");
        }
        if (errorFd != -1) dup2(errorFd, STDERR_FILENO);
        execl(binary.c_str(), binary.c_str(), argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    return game;
}

// Where the test looks for the game's picture: the centre and three corners of the screen.
const int samplePoints[4][2] = {{400, 300}, {5, 5}, {794, 5}, {5, 594}};

unsigned long screenPixel(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

TEST(GameExecutableGlTest, PresentsFramesAndExitsCleanlyWhenItsWindowIsClosed) {
    ASSERT_FALSE(gameBinary().empty()) << "GAME_BINARY is not set";
    // A display of its own, so no other test's window covers the screen.
    VirtualDisplay screen(800, 600);
    ASSERT_FALSE(screen.name.empty()) << screen.failure;
    Display* display = XOpenDisplay(screen.name.c_str());
    ASSERT_NE(display, nullptr);
    const pid_t game = startGame(screen.name.c_str(), -1);
    ASSERT_GT(game, 0);
    const Window window = waitForGameWindow(display, std::chrono::seconds(60));
    EXPECT_NE(window, 0u) << "no window with the game's caption";
    // The display offers 800 x 600: the game's own full-screen mode, covering the screen.
    XWindowAttributes attributes = {};
    if (window) XGetWindowAttributes(display, window, &attributes);
    EXPECT_EQ(attributes.width, 800);
    EXPECT_EQ(attributes.height, 600);

    // Frames keep coming: whatever the test paints over the window, the next presented frame
    // replaces. The first round also waits for the startup sequence.
    GC gc = XCreateGC(display, DefaultRootWindow(display), 0, nullptr);
    XSetForeground(display, gc, WhitePixel(display, DefaultScreen(display)));
    int roundsPresented = 0;
    for (int round = 0; window && round < 3; ++round) {
        XFillRectangle(display, window, gc, 0, 0, 800, 600);
        XSync(display, False);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(round == 0 ? 120 : 20);
        bool presented = false;
        while (!presented && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            for (const int* point : {samplePoints[0], samplePoints[1], samplePoints[2], samplePoints[3]})
                presented = presented || screenPixel(display, point[0], point[1]) != 0xFFFFFFu;
        }
        if (!presented) break;
        ++roundsPresented;
    }
    XFreeGC(display, gc);
    EXPECT_EQ(roundsPresented, 3) << "the screen stopped showing the game's frames";

    if (window) sendClose(display, window);
    EXPECT_EQ(waitForExit(game, std::chrono::seconds(30)), 0);
    XCloseDisplay(display);
}

TEST(GameExecutableGlTest, WindowedOpensAnOrdinaryWindowWithoutTheFullScreenQuestion) {
    ASSERT_FALSE(gameBinary().empty()) << "GAME_BINARY is not set";
    // A desktop larger than the game: a full-screen start would change the mode or ask.
    VirtualDisplay screen(1024, 768);
    ASSERT_FALSE(screen.name.empty());
    Display* display = XOpenDisplay(screen.name.c_str());
    ASSERT_NE(display, nullptr);
    int errorPipe[2];
    ASSERT_EQ(pipe(errorPipe), 0);
    const pid_t game = startGame(screen.name.c_str(), errorPipe[1], "--windowed");
    close(errorPipe[1]);
    const Window window = waitForGameWindow(display, std::chrono::seconds(60));
    ASSERT_NE(window, 0u) << "no window with the game's caption";
    XWindowAttributes attributes = {};
    XGetWindowAttributes(display, window, &attributes);
    EXPECT_EQ(attributes.width, 800);
    EXPECT_EQ(attributes.height, 600);
    EXPECT_EQ(DisplayWidth(display, DefaultScreen(display)), 1024) << "the display mode changed";
    // The game runs (its startup ends and frames come) instead of waiting on a question.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool drawn = false;
    while (!drawn && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        drawn = screenPixel(display, 400, 300) != 0 && screenPixel(display, 400, 300) != 0xFFFFFFFF;
    }
    EXPECT_TRUE(drawn);
    sendClose(display, window);
    EXPECT_EQ(waitForExit(game, std::chrono::seconds(30)), 0);
    // Every box the game shows is also written to its standard error.
    std::string errors;
    char buffer[512];
    for (ssize_t got; (got = read(errorPipe[0], buffer, sizeof buffer)) > 0;) errors.append(buffer, size_t(got));
    close(errorPipe[0]);
    EXPECT_EQ(errors.find("Windowed Mode"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("ERROR"), std::string::npos) << errors;
    XCloseDisplay(display);
}

TEST(GameExecutableGlTest, WithoutADisplayReportsTheFailureAndExitsWithAnError) {
    ASSERT_FALSE(gameBinary().empty()) << "GAME_BINARY is not set";
    struct Case {
        const char* display;  // null: no DISPLAY, and no driver asked for
        const char* wayland;  // WAYLAND_DISPLAY when display is null; null: not set either
        const char* report;   // what standard error holds, in this order
    };
    const Case cases[] = {
        // A display number no server listens on: the box, and which display it was.
        {":9876", nullptr,
         "No display: the display :9876 (DISPLAY) cannot be opened\nERROR: Failed To Register The Window Class.\n"},
        // Wayland without a compositor.
        {nullptr, "wayland-9876",
         "No display: the display wayland-9876 (WAYLAND_DISPLAY) cannot be opened\n"
         "ERROR: Failed To Register The Window Class.\n"},
        // Nothing to show a window on: the video system's offscreen stand-in is not taken.
        {nullptr, nullptr,
         "No display: Bay Courier needs a graphical desktop (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"},
    };
    for (const Case& c : cases) {
        int errorPipe[2];
        ASSERT_EQ(pipe(errorPipe), 0);
        const pid_t game = startGame(c.display, errorPipe[1], nullptr, c.wayland);
        close(errorPipe[1]);
        // Read what the game reports until it closes its end, but never past the deadline: a game
        // that hangs must fail the test, not stall it.
        std::string errors;
        char buffer[256];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd readable = {errorPipe[0], POLLIN, 0};
            if (poll(&readable, 1, 100) <= 0) continue;
            const ssize_t got = read(errorPipe[0], buffer, sizeof buffer);
            if (got <= 0) break;
            errors.append(buffer, size_t(got));
        }
        close(errorPipe[0]);
        const char* what = c.display ? c.display : c.wayland ? c.wayland : "no display";
        EXPECT_EQ(waitForExit(game, std::chrono::seconds(30)), 1) << what;
        // The Wayland library may say in its own words why it could not connect.
        EXPECT_NE(errors.find(c.report), std::string::npos) << what << ": " << errors;
    }
}

// Reads everything the descriptor gives until its writer closes it or the time is up.
std::string readUntilClosed(int fd, std::chrono::seconds limit) {
    std::string text;
    char buffer[512];
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd readable = {fd, POLLIN, 0};
        if (poll(&readable, 1, 100) <= 0) continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, size_t(got));
    }
    return text;
}

// The process's address space as the system counts it against RLIMIT_AS, in bytes; 0 when unknown.
long long addressSpace(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::atoll(line.c_str() + 7) * 1024;
    return 0;
}

// New game loads a tutorial at the script size cap whose commands need far more memory than the
// game may still take: the game closes its window, says in its error box that memory ran out,
// and exits with 1 instead of aborting.
TEST(GameExecutableGlTest, MemoryRunningOutEndsTheGameWithItsErrorBox) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit leaves";
#endif
    ASSERT_FALSE(gameBinary().empty()) << "GAME_BINARY is not set";
    // No box can be made with the server's built-in fonts: the box is answered at once, and its
    // text is on standard error.
    VirtualDisplay screen(800, 600, 15000, "built-ins");
    ASSERT_FALSE(screen.name.empty()) << screen.failure;
    Display* display = XOpenDisplay(screen.name.c_str());
    ASSERT_NE(display, nullptr);
    BitmapImage menuPicture;
    ASSERT_TRUE(decodeBitmap("data/textures/hud/pozadi.bmp", menuPicture));
    TempFolder run;
    const char* const tutorials[] = {"levels/czech/tutorial.dat", "levels/english/tutorial.dat"};
    ASSERT_TRUE(mirrorFolder("data", run.file("data"), {"levels/save.dat", tutorials[0], tutorials[1]}));
    // Empty message blocks, a few bytes each: hundreds of thousands of commands.
    std::string script;
    while (script.size() + 3 <= std::size_t(textFileCap)) script += "*\n\n";
    for (const char* tutorial : tutorials) run.write(std::string("data/") + tutorial, script);

    int errorPipe[2];
    ASSERT_EQ(pipe(errorPipe), 0);
    const pid_t game = ::startGame(gameBinary().c_str(), run.path, screen.name, {"--windowed"}, errorPipe[1]);
    close(errorPipe[1]);
    ASSERT_GT(game, 0);
    ScreenShot last;
    const bool menu = waitForScreen(display, std::chrono::seconds(120), last,
                                    [&](const ScreenShot& shot) { return shareShowing(shot, menuPicture) > 0.9; });
    EXPECT_TRUE(menu) << "no menu";
    // The running menu's own needs and a margin, far below what the script's commands take.
    const long long used = addressSpace(game);
    ASSERT_GT(used, 0);
    const rlimit limit = {rlim_t(used + (96LL << 20)), rlim_t(used + (96LL << 20))};
    ASSERT_EQ(prlimit(game, RLIMIT_AS, &limit, nullptr), 0);
    // New game, at the middle of its button.
    EXPECT_TRUE(XPlayer(screen.name).send("mousemove 625 331 sleep 0.3 click 1"));
    EXPECT_EQ(waitForExit(game, std::chrono::seconds(60)), 1) << "the game did not exit with 1";
    const std::string errors = readUntilClosed(errorPipe[0], std::chrono::seconds(5));
    close(errorPipe[0]);
    EXPECT_NE(errors.find("ERROR: The game ran out of memory and has to close.\n"), std::string::npos) << errors;
    XCloseDisplay(display);
}

}  // namespace
