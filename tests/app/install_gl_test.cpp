// Tests for the installed game: `cmake --install` into a temporary prefix puts the game, its data,
// the desktop entry and the metadata where the desktop looks, and the game started from there
// reads its data from the prefix and writes the player's files to the per-user folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"
#include "support/virtual_display.h"

namespace {

namespace fs = std::filesystem;

const char gameId[] = "org.example.BayCourier";

// Runs a program to its end with its output thrown away; its exit status, or -1.
int runQuietly(const std::vector<std::string>& command) {
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        std::vector<char*> arguments;
        for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Installs the build tree into the prefix the way a player does.
bool installInto(const std::string& prefix) {
    return runQuietly({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix}) == 0;
}

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file under a folder, as paths relative to it.
std::vector<std::string> filesUnder(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder).string());
    return files;
}

// Waits for the process to end; its exit status, or -1 when it had to be killed.
int waitForExit(pid_t process, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(process, &status, WNOHANG) == process) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(process, SIGKILL);
    waitpid(process, &status, 0);
    return -1;
}

// The first top-level window that has a caption, or 0.
Window findCaptionedWindow(Display* display) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strncmp(name, "Tovrel 3D engine (", 18) == 0) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

// What a window manager sends when the player closes the window.
void closeWindow(Display* display, Window window) {
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
}

TEST(InstallGlTest, InstallPutsTheGameItsDataAndItsDesktopFilesWhereTheDesktopLooks) {
    TempFolder prefix;
    ASSERT_TRUE(installInto(prefix.path)) << "cmake --install failed";

    const fs::path game = fs::path(prefix.path) / "bin/baycourier";
    ASSERT_TRUE(fs::is_regular_file(game));
    EXPECT_EQ(access(game.c_str(), X_OK), 0);
    const fs::path data = fs::path(prefix.path) / "share/baycourier/data";
    for (const char* file : {"data.txt", "fonts/font.ttf", "textures/hud/pozadi.bmp", "levels/levels_czech.dat",
                             "levels/levels_eng.dat", "levels/czech/tutorial.dat", "musics/menu.mp3"})
        EXPECT_TRUE(fs::is_regular_file(data / file)) << file;
    // Only the game's content is shared: no build stamp, no saved game, no log of a run in the build tree.
    for (const std::string& file : filesUnder(data.string())) {
        EXPECT_EQ(file.find(".generated"), std::string::npos) << file;
        EXPECT_EQ(file.find("save.dat"), std::string::npos) << file;
        EXPECT_EQ(file.find("out.out"), std::string::npos) << file;
    }

    // The icon the entry names is in the icon theme, a PNG of the size of its folder.
    const std::string icon = prefix.file(std::string("share/icons/hicolor/256x256/apps/") + gameId + ".png");
    const std::string iconBytes = contentsOf(icon);
    ASSERT_GE(iconBytes.size(), 24u) << "no icon";
    EXPECT_EQ(iconBytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(iconBytes.substr(16, 8), std::string("\0\0\1\0\0\0\1\0", 8)) << "not 256 x 256";
    EXPECT_FALSE(fs::exists(data / "icons"));

    const std::string entry = prefix.file(std::string("share/applications/") + gameId + ".desktop");
    const std::string metadata = prefix.file(std::string("share/metainfo/") + gameId + ".metainfo.xml");
    ASSERT_TRUE(fs::is_regular_file(entry));
    ASSERT_TRUE(fs::is_regular_file(metadata));
    // The menu starts the game by its full installed path, which need not be on the PATH.
    EXPECT_NE(contentsOf(entry).find("\nExec=" + game.string() + "\n"), std::string::npos) << contentsOf(entry);
    EXPECT_NE(contentsOf(entry).find(std::string("\nIcon=") + gameId + "\n"), std::string::npos);
    EXPECT_EQ(runQuietly({"desktop-file-validate", entry}), 0) << "the desktop entry does not validate";
    EXPECT_EQ(runQuietly({"appstreamcli", "validate", "--no-net", metadata}), 0) << "the metadata does not validate";
}

TEST(InstallGlTest, TheInstalledGameReadsItsDataFromThePrefixAndWritesToThePlayersFolder) {
    TempFolder prefix, player, elsewhere;
    ASSERT_TRUE(installInto(prefix.path)) << "cmake --install failed";
    const std::string shared = prefix.file("share/baycourier");
    const std::vector<std::string> sharedBefore = filesUnder(shared);

    VirtualDisplay screen(800, 600);
    ASSERT_FALSE(screen.name.empty());
    Display* display = XOpenDisplay(screen.name.c_str());
    ASSERT_NE(display, nullptr);

    const std::string game = prefix.file("bin/baycourier");
    const std::string home = player.file("home");
    const std::string dataHome = player.file("data-home");
    const std::string configHome = player.file("config-home");
    const pid_t process = fork();
    if (process == 0) {
        // Started from the desktop, the game's working directory is no folder of its own.
        if (chdir(elsewhere.path.c_str()) != 0) _exit(126);
        setenv("DISPLAY", screen.name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(process, 0);

    // The window comes up with the log in the per-user folder.
    const std::string log = dataHome + "/baycourier/out.out";
    Window window = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!window) window = findCaptionedWindow(display);
        if (window && fs::exists(log)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_NE(window, 0u) << "the installed game opened no window";
    EXPECT_TRUE(fs::exists(log)) << "no log in the per-user folder";
    EXPECT_TRUE(fs::is_directory(dataHome + "/baycourier/data/levels")) << "no place for the saved game";

    if (window) closeWindow(display, window);
    EXPECT_EQ(waitForExit(process, std::chrono::seconds(30)), 0);
    XCloseDisplay(display);

    // Nothing landed in the working directory or in the shared data.
    EXPECT_TRUE(filesUnder(elsewhere.path).empty());
    EXPECT_EQ(filesUnder(shared), sharedBefore);
    // Nothing was chosen in the options, so no settings file was made.
    EXPECT_FALSE(fs::exists(configHome + "/baycourier/settings.ini"));
}

}  // namespace
