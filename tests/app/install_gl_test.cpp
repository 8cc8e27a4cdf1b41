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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/hud.h"
#include "resources/texture_loader.h"
#include "support/game_process.h"
#include "support/island_drive.h"
#include "support/missions_guide.h"
#include "support/screen_grab.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"
#include "support/x_player.h"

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

// The player's folders, the locale of the desktop and the prefix of one installed game.
struct Installed {
    std::string prefix;
    std::string home, dataHome, configHome;
    const char* lang = "cs_CZ.UTF-8";
};

// In a child about to run the installed game: the player's folders and the desktop's locale.
void setPlayersEnvironment(const Installed& game) {
    setenv("HOME", game.home.c_str(), 1);
    setenv("XDG_DATA_HOME", game.dataHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", game.configHome.c_str(), 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", game.lang, 1);
}

// Starts the installed game on the display from a working directory that is none of its own.
pid_t startInstalledGame(const Installed& game, const std::string& display, const std::string& workingFolder) {
    const std::string binary = game.prefix + "/bin/baycourier";
    const pid_t process = fork();
    if (process == 0) {
        if (chdir(workingFolder.c_str()) != 0) _exit(126);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setPlayersEnvironment(game);
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return process;
}

// Runs the installed game with the arguments and no display from the working directory, to its
// end; what it printed (both streams) and its exit status, or -1.
int runInstalledGame(const Installed& game, const std::vector<std::string>& arguments,
                     const std::string& workingFolder, std::string& output) {
    const std::string binary = game.prefix + "/bin/baycourier";
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(workingFolder.c_str()) != 0) _exit(126);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setPlayersEnvironment(game);
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    output.clear();
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, size_t(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

    // First run, no settings file, on a Czech desktop: Czech with reflections; the player picks
    // English and turns the reflections off.
    chooseInTheOptions(game, {{language[0], language[1]}, {reflection[0], reflection[1]}},
                       "language = english\nreflections = off\n");
    // Second run: English and no reflections come back, so one click on the language makes it
    // Czech again, and the reflections stay off.
    chooseInTheOptions(game, {{language[0], language[1]}}, "language = czech\nreflections = off\n");
}

// The first station a script docks at: the digit at column 5 of its first pier target; -1 when
// it has none.
int firstStation(const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 4 && line[0] == 'M' && line[4] >= '0' && line[4] <= '9') return line[4] - '0';
    return -1;
}

// A saved game as the game writes one: the mission number and the boat's pose.
std::string savedGameText(int mission, float x, float z, float heading) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << mission << '\n' << x << "\n1.5\n" << z << "\n0\n" << heading << "\n0\n";
    return text.str();
}

// One run of the installed game on a display of its own: the start menu, Load game, and the first
// panel of the mission it resumes. With toFirstDocking, Space then closes that panel, and the
// next one, which the mission shows once the boat has docked at its first station, must follow.
// The window is closed then, and the game must end cleanly.
void playFromLoadGame(const Installed& game, bool toFirstDocking, const char* keptAs) {
    BitmapImage menuPicture;
    ASSERT_TRUE(decodeBitmap((game.prefix + "/share/games/baycourier/data/textures/hud/pozadi.bmp").c_str(), menuPicture));
    TempFolder elsewhere;
    VirtualDisplay screen(800, 600);
    ASSERT_FALSE(screen.name.empty()) << screen.failure;
    Display* display = XOpenDisplay(screen.name.c_str());
    ASSERT_NE(display, nullptr);
    const XPlayer player(screen.name);
    const pid_t process = startInstalledGame(game, screen.name, elsewhere.path);
    ASSERT_GT(process, 0);
    ScreenShot last;
    EXPECT_TRUE(waitForScreen(display, std::chrono::seconds(120), last,
                              [&](const ScreenShot& s) { return shareShowing(s, menuPicture) > 0.9; }))
        << "no start menu";
    EXPECT_TRUE(player.send("mousemove 625 361 sleep 0.5 click 1"));
    const bool resumed =
        waitForScreen(display, std::chrono::seconds(30), last, [](const ScreenShot& s) { return panelShare(s) > 0.6; });
    player.keep("install", std::string(keptAs) + "-resumed");
    EXPECT_TRUE(resumed) << "Load game showed no panel of the mission";
    if (resumed && toFirstDocking) {
        const ScreenShot firstPanel = last;
        EXPECT_TRUE(player.press("space"));
        const bool docked = waitForScreen(display, std::chrono::seconds(30), last, [&](const ScreenShot& s) {
            return panelShare(s) > 0.6 && changedPixels(s, firstPanel, 255, 225, 555, 340) > 300;
        });
        player.keep("install", std::string(keptAs) + "-docked");
        EXPECT_TRUE(docked) << "no panel of the arrival at the first station";
    }
    const Window window = findGameWindow(display);
    if (window) sendClose(display, window);
    EXPECT_EQ(waitForExit(process, std::chrono::seconds(30)), 0);
    XCloseDisplay(display);
    EXPECT_TRUE(filesUnder(elsewhere.path).empty());
}

// A mission of the player's own, written where and as the missions guide says, stands over the
// installed campaign: the installed game's check finds the player's levels file and script and
// prints what the guide shows, and the game plays that mission, resumed from a saved game at
// mission 1, to its first docking. Without the player's files the same saved game resumes the
// installed campaign's mission 1. The desktop is English and no option is chosen, so the
// language is the locale's and no settings file is written.
TEST(InstallGlTest, ThePlayersOwnMissionStandsOverTheInstalledCampaign) {
    const std::string example = missionsGuideExample(), levels = missionsGuidePlayersLevels();
    ASSERT_FALSE(example.empty()) << "no example in docs/missions.md";
    ASSERT_FALSE(levels.empty()) << "no levels file of the player's in docs/missions.md";
    TempFolder prefix, player, elsewhere;
    ASSERT_TRUE(installInto(prefix.path)) << "cmake --install failed";
    const std::string shared = prefix.file("share/games/baycourier");
    const std::vector<std::string> sharedBefore = filesUnder(shared);
    Installed game{prefix.path, player.file("home"), player.file("data-home"), player.file("config-home")};
    game.lang = "en_US.UTF-8";
    const std::string own = "data-home/baycourier/data/levels/";
    const std::string ownLevels = player.write(own + "levels_eng.dat", levels);
    const std::string ownScript = player.write(own + "english/wreck.dat", example);

    std::string report;
    EXPECT_EQ(runInstalledGame(game, {"--check-levels", "data/levels/levels_eng.dat"}, elsewhere.path, report), 0)
        << report;
    std::string shown = missionsGuideOutput("baycourier --check-levels data/levels/levels_eng.dat");
    ASSERT_FALSE(shown.empty()) << "docs/missions.md shows no check of the player's levels file";
    const std::string guideHome = "/home/player/.local/share";
    for (std::size_t at = shown.find(guideHome); at != std::string::npos;
         at = shown.find(guideHome, at + game.dataHome.size()))
        shown.replace(at, guideHome.size(), game.dataHome);
    EXPECT_EQ(report, shown);

    // The saved game of mission 1 has the boat resting beside the example's first station.
    const int station = firstStation(example);
    ASSERT_GE(station, 0) << "the example docks nowhere";
    float x = 0, z = 0;
    openIslandForDriving();
    const bool spot = dockingSpot(station, x, z);
    closeIslandForDriving();
    ASSERT_TRUE(spot) << "no water to rest in beside station " << station;
    const std::string savedGame = player.write(own + "save.dat", savedGameText(1, x, z, 90));

    playFromLoadGame(game, true, "players-mission");
    const std::string log = fileContents(game.dataHome + "/baycourier/out.out");
    EXPECT_NE(log.find("Levels file " + ownLevels + " is the player's own"), std::string::npos) << log;
    EXPECT_NE(log.find("Mission script " + ownScript + " is the player's own"), std::string::npos) << log;

    // Without them the installed campaign's mission 1 is resumed.
    ASSERT_TRUE(fs::remove(ownLevels) && fs::remove(ownScript));
    playFromLoadGame(game, false, "campaign");
    const std::string campaignLog = fileContents(game.dataHome + "/baycourier/out.out");
    EXPECT_EQ(campaignLog.find("the player's own"), std::string::npos) << campaignLog;
    EXPECT_EQ(campaignLog.find("FILE : "), std::string::npos) << campaignLog;
    EXPECT_EQ(runInstalledGame(game, {"--check-levels", "data/levels/levels_eng.dat"}, elsewhere.path, report), 0);
    EXPECT_EQ(report.rfind("data/levels/levels_eng.dat: from the installed data, " + shared +
                               "/data/levels/levels_eng.dat\n", 0), 0u) << report;

    // Load game read the saved game and wrote nothing; the language was the locale's.
    EXPECT_EQ(fileContents(savedGame), savedGameText(1, x, z, 90));
    EXPECT_FALSE(fs::exists(game.configHome + "/baycourier/settings.ini"));
    EXPECT_EQ(filesUnder(shared), sharedBefore);
}

// Red pixels of the line that says a save failed, in the HUD's place for it.
int saveFailurePixels(const ScreenShot& screen) {
    int red = 0;
    for (int y = saveFailureY - 20; y < saveFailureY + 20; ++y)
        for (int x = saveFailureX - 10; x < saveFailureX + 260; ++x) {
            const Pixel p = screen.at(x, y);
            red += p.r > 170 && p.g < 80 && p.b < 80;
        }
    return red;
}

// With HOME and every XDG_ variable unset and no account entry, no folder is the player's: the
// installed game says so on standard error and in a box, then plays without a log and without
// saving, each save shown as failed, and writes nothing, neither into its installed data nor
// where it was started.
TEST(InstallGlTest, WithoutAFolderOfThePlayersTheGameSaysSoAndKeepsNothing) {
    TempFolder prefix, elsewhere;
    ASSERT_TRUE(installInto(prefix.path)) << "cmake --install failed";
    const std::string shared = prefix.file("share/games/baycourier");
    // Empty tutorials end at once, and the mission after them saves at its start.
    for (const char* language : {"czech", "english"}) {
        std::ofstream tutorial(shared + "/data/levels/" + language + "/tutorial.dat", std::ios::trunc);
        ASSERT_TRUE(tutorial.good());
    }
    const std::vector<std::string> sharedBefore = filesUnder(shared);

    VirtualDisplay screen(800, 600);
    ASSERT_FALSE(screen.name.empty()) << screen.failure;
    Display* display = XOpenDisplay(screen.name.c_str());
    ASSERT_NE(display, nullptr);
    const XPlayer player(screen.name);
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    const std::string binary = prefix.file("bin/baycourier");
    const pid_t process = fork();
    if (process == 0) {
        if (chdir(elsewhere.path.c_str()) != 0) _exit(126);
        unsetenv("HOME");
        std::vector<std::string> xdg;
        for (char** variable = environ; *variable; ++variable)
            if (std::strncmp(*variable, "XDG_", 4) == 0) xdg.emplace_back(*variable, std::strcspn(*variable, "="));
        for (const std::string& name : xdg) unsetenv(name.c_str());
        setenv("DISPLAY", screen.name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // The account database has no entry for this user; a sanitizer build's runtime is told
        // that it need not be the first library then.
        setenv("LD_PRELOAD", NO_ACCOUNT_LIBRARY, 1);
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(sanitizer ? sanitizer : "") + ":verify_asan_link_order=0").c_str(), 1);
        dup2(errors[1], STDERR_FILENO);
        close(errors[0]);
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(process, 0);
    close(errors[1]);
    fcntl(errors[0], F_SETFL, O_NONBLOCK);
    std::string said;
    const auto readErrors = [&] {
        char buffer[1024];
        for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(got));
    };

    // First the box, before the game's window, with the same words on standard error.
    Window box = 0;
    const auto boxBy = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!box && !findGameWindow(display) && std::chrono::steady_clock::now() < boxBy) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        box = findGameMessageBox(display);
    }
    readErrors();
    EXPECT_NE(box, 0u) << "no box before the game's window; the game said:\n" << said;
    const std::string noFolder = "There is no folder of yours to keep the game's files in";
    const auto saidBy = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (said.find(noFolder) == std::string::npos && std::chrono::steady_clock::now() < saidBy) {
        readErrors();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_NE(said.find("Bay Courier: " + noFolder), std::string::npos) << said;
    EXPECT_NE(said.find("The game plays without its log and without saving."), std::string::npos) << said;
    player.keep("install", "no-player-folder-box");
    if (box) sendClose(display, box);

    // Then the game: New game plays the empty tutorial and starts the mission after it, whose save
    // fails and says so in the HUD.
    BitmapImage menuPicture;
    ASSERT_TRUE(decodeBitmap((shared + "/data/textures/hud/pozadi.bmp").c_str(), menuPicture));
    ScreenShot last;
    EXPECT_TRUE(waitForScreen(display, std::chrono::seconds(120), last,
                              [&](const ScreenShot& s) { return shareShowing(s, menuPicture) > 0.9; }))
        << "no start menu after the box";
    EXPECT_TRUE(player.send("mousemove 625 331 sleep 0.5 click 1"));
    const bool failed = waitForScreen(display, std::chrono::seconds(30), last,
                                      [](const ScreenShot& s) { return saveFailurePixels(s) > 150; });
    player.keep("install", "no-player-folder-save-failed");
    EXPECT_TRUE(failed) << "no failed save in the HUD; " << saveFailurePixels(last) << " red pixels";

    const Window window = findGameWindow(display);
    if (window) sendClose(display, window);
    EXPECT_EQ(waitForExit(process, std::chrono::seconds(30)), 0);
    readErrors();
    close(errors[0]);
    XCloseDisplay(display);

    // Nothing was written: no log, no saved game, in the installed data or the working directory.
    EXPECT_EQ(filesUnder(shared), sharedBefore);
    EXPECT_TRUE(filesUnder(elsewhere.path).empty());
}

}  // namespace
