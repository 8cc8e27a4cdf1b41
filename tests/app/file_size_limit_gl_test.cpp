// The real game under a file-size limit (as on a full disk): its log stops at the limit, and the
// game goes on to its menu and ends normally instead of being killed by the limit's signal.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/data_mirror.h"
#include "support/game_process.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"

namespace {

constexpr rlim_t fileSizeLimit = 1024;  // the startup's log passes it before the menu

TEST(FileSizeLimitGlTest, TheLogStopsAtTheLimitAndTheGameRunsOn) {
    const char* binary = std::getenv("GAME_BINARY");
    ASSERT_NE(binary, nullptr) << "GAME_BINARY is not set";
    TempFolder run;
    ASSERT_TRUE(mirrorFolder("data", run.file("data"), {"levels/save.dat"}));
    VirtualDisplay screen(800, 600);
    ASSERT_FALSE(screen.name.empty()) << screen.failure;
    Display* display = XOpenDisplay(screen.name.c_str());
    ASSERT_NE(display, nullptr);
    const pid_t game = fork();
    if (game == 0) {
        setenv("DISPLAY", screen.name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        const rlimit limit = {fileSizeLimit, fileSizeLimit};
        if (chdir(run.path.c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        execl(binary, binary, "--windowed", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(game, 0);
    const Window window = waitForGameWindow(display, std::chrono::seconds(60));
    EXPECT_NE(window, 0u) << "no window with the game's caption";
    // The log reaches the limit during the startup; the game must live through that.
    struct stat log = {};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline &&
           (stat(run.file("out.out").c_str(), &log) != 0 || log.st_size < off_t(fileSizeLimit)))
        usleep(100000);
    EXPECT_EQ(log.st_size, off_t(fileSizeLimit));
    if (window) sendClose(display, window);
    EXPECT_EQ(waitForExit(game, std::chrono::seconds(120)), 0) << "the game was killed or failed";
    XCloseDisplay(display);
}

}  // namespace
