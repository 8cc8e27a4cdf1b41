// Tests for the installed game: `cmake --install` into a temporary prefix puts the game, its data,
// the desktop entry and the metadata where the desktop looks, and the game started from there
// reads its data from the prefix and writes the player's files (the log, the saved game) to the
// per-user folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "resources/texture_loader.h"
#include "support/game_process.h"
#include "support/screen_grab.h"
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

// Every file under a folder, as paths relative to it.
std::vector<std::string> filesUnder(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder).string());
    return files;
}

// The player's folders and the prefix of one installed game.
struct Installed {
    std::string prefix;
    std::string home, dataHome, configHome;
};

// Starts the installed game on the display from a working directory that is none of its own.
pid_t startInstalledGame(const Installed& game, const std::string& display, const std::string& workingFolder) {
    const std::string binary = game.prefix + "/bin/baycourier";
    const pid_t process = fork();
    if (process == 0) {
        if (chdir(workingFolder.c_str()) != 0) _exit(126);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("HOME", game.home.c_str(), 1);
        setenv("XDG_DATA_HOME", game.dataHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", game.configHome.c_str(), 1);
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return process;
}

// The share of the menu picture the screen shows: near 1 once the start menu is up.
double menuShare(Display* display, const BitmapImage& picture) { return shareShowing(grabScreen(display), picture); }

// Waits until the file exists and holds the text, or the time is up.
bool waitForText(const std::string& path, const std::string& text, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (fileContents(path).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

TEST(InstallGlTest, InstallPutsTheGameItsDataAndItsDesktopFilesWhereTheDesktopLooks) {
    TempFolder prefix;
    ASSERT_TRUE(installInto(prefix.path)) << "cmake --install failed";

    const fs::path game = fs::path(prefix.path) / "bin/baycourier";
    ASSERT_TRUE(fs::is_regular_file(game));
    EXPECT_EQ(access(game.c_str(), X_OK), 0);
    const fs::path data = fs::path(prefix.path) / "share/games/baycourier/data";
    for (const char* file : {"data.txt", "fonts/font.ttf", "textures/hud/pozadi.bmp", "levels/levels_czech.dat",
                             "levels/levels_eng.dat", "levels/czech/tutorial.dat", "musics/menu.mp3"})
        EXPECT_TRUE(fs::is_regular_file(data / file)) << file;
    // Only the game's content is shared: no build stamp, no saved game, no log of a run in the build tree.
    for (const std::string& file : filesUnder(data.string())) {
        EXPECT_EQ(file.find(".generated"), std::string::npos) << file;
        EXPECT_EQ(file.find("save.dat"), std::string::npos) << file;
        EXPECT_EQ(file.find("out.out"), std::string::npos) << file;
    }

    // The icon the entry names is in the icon theme at each of its sizes, a PNG of the size of its folder.
    for (const std::uint32_t size : {16u, 24u, 32u, 48u, 64u, 128u, 256u, 512u}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::string iconBytes =
            fileContents(prefix.file("share/icons/hicolor/" + folder + "/apps/" + gameId + ".png"));
        ASSERT_GE(iconBytes.size(), 24u) << "no icon " << folder;
        EXPECT_EQ(iconBytes.substr(0, 8), "\x89PNG\r\n\x1a\n") << folder;
        const char big[4] = {char(size >> 24), char(size >> 16), char(size >> 8), char(size)};
        EXPECT_EQ(iconBytes.substr(16, 8), std::string(big, 4) + std::string(big, 4)) << "not " << folder;
    }
    EXPECT_FALSE(fs::exists(data / "icons"));

    const std::string entry = prefix.file(std::string("share/applications/") + gameId + ".desktop");
    const std::string metadata = prefix.file(std::string("share/metainfo/") + gameId + ".metainfo.xml");
    ASSERT_TRUE(fs::is_regular_file(entry));
    ASSERT_TRUE(fs::is_regular_file(metadata));
    // The menu starts the game by its full installed path, which need not be on the PATH.
    EXPECT_NE(fileContents(entry).find("\nExec=" + game.string() + "\n"), std::string::npos) << fileContents(entry);
    EXPECT_NE(fileContents(entry).find(std::string("\nIcon=") + gameId + "\n"), std::string::npos);
    EXPECT_EQ(runQuietly({"desktop-file-validate", entry}), 0) << "the desktop entry does not validate";
    EXPECT_EQ(runQuietly({"appstreamcli", "validate", "--no-net", metadata}), 0) << "the metadata does not validate";
    // The licence and the release are the project's: the version is the one the build wrote.
    std::string version = fileContents(std::string(BUILD_DIR) + "/version.txt");
    while (!version.empty() && version.back() == '\n') version.pop_back();
    ASSERT_FALSE(version.empty());
    EXPECT_NE(fileContents(metadata).find("<project_license>MIT</project_license>"), std::string::npos);
    EXPECT_NE(fileContents(metadata).find("<release version=\"" + version + "\""), std::string::npos)
        << fileContents(metadata);
    // Software centres show who made it and what the release brings.
    EXPECT_NE(fileContents(metadata).find("<developer_name>The Bay Courier developers</developer_name>"),
              std::string::npos);
    const std::string release = fileContents(metadata).substr(fileContents(metadata).find("<release "));
    EXPECT_LT(release.find("<description>"), release.find("</release>")) << "the release is not described";
}

TEST(InstallGlTest, TheInstalledGameReadsItsDataFromThePrefixAndWritesToThePlayersFolder) {
    TempFolder prefix, player, elsewhere;
    ASSERT_TRUE(installInto(prefix.path)) << "cmake --install failed";
    const std::string shared = prefix.file("share/games/baycourier");
    // A tutorial with nothing in it ends as soon as it starts, and the first mission after it
    // saves the game at once.
    {
        std::ofstream tutorial(shared + "/data/levels/czech/tutorial.dat", std::ios::trunc);
        ASSERT_TRUE(tutorial.good());
    }
    const std::vector<std::string> sharedBefore = filesUnder(shared);

    VirtualDisplay screen(800, 600);
    ASSERT_FALSE(screen.name.empty());
    Display* display = XOpenDisplay(screen.name.c_str());
    ASSERT_NE(display, nullptr);

    // Installed for one player, the prefix is ~/.local and so holds the player's data home too:
    // the shared data and the player's files must still stay apart.
    const Installed game{prefix.path, player.file("home"), prefix.file("share"), player.file("config-home")};
    const std::string& dataHome = game.dataHome;
    const std::string& configHome = game.configHome;
    // Started from the desktop, the game's working directory is no folder of its own.
    const pid_t process = startInstalledGame(game, screen.name, elsewhere.path);
    ASSERT_GT(process, 0);

    // The window comes up with the log in the per-user folder.
    const std::string log = dataHome + "/baycourier/out.out";
    Window window = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!window) window = findGameWindow(display);
        if (window && fs::exists(log)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_NE(window, 0u) << "the installed game opened no window";
    EXPECT_TRUE(fs::exists(log)) << "no log in the per-user folder";
    EXPECT_TRUE(fs::is_directory(dataHome + "/baycourier/data/levels")) << "no place for the saved game";

    // New game, clicked as a player does (again until the menu is up to take it), starts the
    // empty tutorial; the mission after it writes the saved game into the player's folder.
    const std::string savedGame = dataHome + "/baycourier/data/levels/save.dat";
    const std::string click = "DISPLAY=" + screen.name + " xdotool mousemove 625 331 click 1";
    const auto saveBy = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (window && !fs::exists(savedGame) && std::chrono::steady_clock::now() < saveBy) {
        EXPECT_EQ(std::system(click.c_str()), 0);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    EXPECT_TRUE(fs::exists(savedGame)) << "no saved game in the per-user folder";
    EXPECT_EQ(fileContents(savedGame).substr(0, 2), "1\n");
    // The loaders found the models in the prefix and said so in the player's log.
    EXPECT_NE(fileContents(log).find("Nejmensi X : "), std::string::npos) << fileContents(log);

    if (window) sendClose(display, window);
    EXPECT_EQ(waitForExit(process, std::chrono::seconds(30)), 0);
    XCloseDisplay(display);

    // Nothing landed in the working directory or in the shared data.
    EXPECT_TRUE(filesUnder(elsewhere.path).empty());
    EXPECT_EQ(filesUnder(shared), sharedBefore);
    // Nothing was chosen in the options, so no settings file was made.
    EXPECT_FALSE(fs::exists(configHome + "/baycourier/settings.ini"));
}

// One run of the installed game: up to the start menu, then the given clicks (x, y pairs) in the
// options, until the settings file holds the wanted text; then the window is closed.
void chooseInTheOptions(const Installed& game, const std::vector<std::pair<int, int>>& clicks,
                        const std::string& wanted) {
    BitmapImage menuPicture;
    ASSERT_TRUE(decodeBitmap((game.prefix + "/share/games/baycourier/data/textures/hud/pozadi.bmp").c_str(), menuPicture));
    TempFolder elsewhere;
    VirtualDisplay screen(800, 600);
    ASSERT_FALSE(screen.name.empty());
    Display* display = XOpenDisplay(screen.name.c_str());
    ASSERT_NE(display, nullptr);
    const pid_t process = startInstalledGame(game, screen.name, elsewhere.path);
    ASSERT_GT(process, 0);
    const auto menuBy = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (menuShare(display, menuPicture) < 0.9 && std::chrono::steady_clock::now() < menuBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_GE(menuShare(display, menuPicture), 0.9) << "no start menu";

    // Options, then the buttons in it; each click after the cursor has been seen in place.
    std::vector<std::pair<int, int>> all = {{625, 391}};
    all.insert(all.end(), clicks.begin(), clicks.end());
    for (const auto& [x, y] : all) {
        const std::string click = "DISPLAY=" + screen.name + " xdotool mousemove " + std::to_string(x) + " " +
                                  std::to_string(y) + " sleep 0.5 click 1 sleep 0.5";
        EXPECT_EQ(std::system(click.c_str()), 0);
    }
    const std::string settings = game.configHome + "/baycourier/settings.ini";
    EXPECT_TRUE(waitForText(settings, wanted, std::chrono::seconds(30))) << fileContents(settings);

    const Window window = findGameWindow(display);
    if (window) sendClose(display, window);
    EXPECT_EQ(waitForExit(process, std::chrono::seconds(30)), 0);
    XCloseDisplay(display);
}

TEST(InstallGlTest, TheOptionsChosenInOneRunAreThereInTheNext) {
    TempFolder prefix, player;
    ASSERT_TRUE(installInto(prefix.path)) << "cmake --install failed";
    const Installed game{prefix.path, player.file("home"), player.file("data-home"), player.file("config-home")};
    const int language[2] = {150 + 50, 161}, reflection[2] = {150 + 50, 201};

    // First run, no settings file: Czech with reflections; the player picks English and turns the
    // reflections off.
    chooseInTheOptions(game, {{language[0], language[1]}, {reflection[0], reflection[1]}},
                       "language = english\nreflections = off\n");
    // Second run: English and no reflections come back, so one click on the language makes it
    // Czech again, and the reflections stay off.
    chooseInTheOptions(game, {{language[0], language[1]}}, "language = czech\nreflections = off\n");
}

}  // namespace
