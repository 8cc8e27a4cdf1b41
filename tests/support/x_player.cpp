// Test support: screen comparisons, xdotool input, and the game process on a display.
#include "support/x_player.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double panelShare(const ScreenShot& screen) {
    if (screen.pixels.empty()) return 0;
    int light = 0, all = 0;
    // Every third pixel each way makes 54 rows of 100 samples, 5400 in all, so 1350 light ones
    // give 0.25.
    for (int y = 185; y < 345; y += 3)
        for (int x = 255; x < 555; x += 3) {
            const Pixel p = screen.at(x, y);
            ++all;
            // Red must exceed blue, which keeps out white and neutral greys: (255, 255, 255) does
            // not count.
            if (p.r > 200 && p.g > 180 && p.b > 130 && p.r > p.b) ++light;
        }
    return double(light) / all;
}

int changedPixels(const ScreenShot& a, const ScreenShot& b, int x0, int y0, int x1, int y1) {
    // A missing screen counts as unchanged. The far edges x1 and y1 are outside the rectangle.
    if (a.pixels.empty() || b.pixels.empty()) return 0;
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Pixel p = a.at(x, y), q = b.at(x, y);
            // The three channel differences are summed: 20 + 20 + 20 is still the same pixel, 61
            // is a change.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
        }
    return changed;
}

// The shell splits the arguments, and its DISPLAY assignment holds for this one command only.
bool XPlayer::send(const std::string& arguments) const {
    const std::string command = "DISPLAY=" + display_ + " xdotool " + arguments;
    return std::system(command.c_str()) == 0;
}

void XPlayer::keep(const std::string& folder, const std::string& name) const {
    // The place follows the working folder at the time of the call: from build/run it is
    // build/screenshots.
    const fs::path where = fs::current_path().parent_path() / "screenshots" / folder;
    std::error_code error;
    fs::create_directories(where, error);
    const std::string command =
        "xwd -root -display " + display_ + " | convert xwd:- " + (where / (name + ".png")).string() + " 2>/dev/null";
    (void)std::system(command.c_str());
}

bool waitForScreen(Display* display, std::chrono::seconds limit, ScreenShot& last,
                   const std::function<bool(const ScreenShot&)>& holds, int left, int top, int width, int height) {
    const auto deadline = Clock::now() + limit;
    // The time is checked only before a grab, so a slow grab can end past the limit, and a limit
    // of zero leaves last untouched.
    while (Clock::now() < deadline) {
        last = grabScreen(display, left, top, width, height);
        if (holds(last)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

bool lastBoatPosition(const std::string& logPath, float& x, float& z) {
    std::ifstream log(logPath);
    std::string line, last;
    // Later matches overwrite earlier ones, so the newest position wins.
    while (std::getline(log, line))
        if (line.rfind("Pozice X : ", 0) == 0) last = line;
    if (last.empty()) return false;
    return std::sscanf(last.c_str(), "Pozice X : %f  Pozice z : %f", &x, &z) == 2;
}

// The parent gets the process id without waiting for execv, so later failures show only in the
// exit status: 126 for the folder, 127 for the binary. The child changes folder first, so a
// relative binary path is looked up from runFolder.
pid_t startGame(const char* binary, const std::string& runFolder, const std::string& displayName,
                const std::vector<std::string>& arguments, int errorFd) {
    const pid_t game = fork();
    if (game == 0) {
        if (chdir(runFolder.c_str()) != 0) _exit(126);
        if (errorFd != -1) dup2(errorFd, STDERR_FILENO);
        setenv("DISPLAY", displayName.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary));
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary, argv.data());
        _exit(127);
    }
    return game;
}

// Members are built in declaration order, so screen already has its name when player copies it.
// Each failed step returns early, leaving game at -1.
GameOnDisplay::GameOnDisplay(int width, int height, const char* binary, const std::string& runFolder,
                             const std::vector<std::string>& arguments)
    : screen(width, height), player(screen.name) {
    if (screen.name.empty()) {
        failure = "no virtual display: " + screen.failure;
        return;
    }
    display = XOpenDisplay(screen.name.c_str());
    if (!display) {
        failure = "cannot connect to " + screen.name;
        return;
    }
    game = startGame(binary, runFolder, screen.name, arguments);
    if (game <= 0) failure = "the game did not start";
}

// This body runs before screen's destructor stops the server, so the connection closes while its
// server can still answer.
GameOnDisplay::~GameOnDisplay() {
    if (display) XCloseDisplay(display);
}
