// Test support: screen grabs and comparisons, xdotool input, and the game process on a display.
#include "support/x_player.h"

#include <X11/Xutil.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

ScreenGrab grabScreen(Display* display, int left, int top, int width, int height) {
    ScreenGrab screen;
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, unsigned(width), unsigned(height),
                              AllPlanes, ZPixmap);
    if (!image) return screen;
    screen.width = width;
    screen.height = height;
    screen.pixels.resize(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            screen.pixels[std::size_t(y) * width + std::size_t(x)] = {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF),
                                                                     int(p & 0xFF)};
        }
    XDestroyImage(image);
    return screen;
}

double shareShowing(const ScreenGrab& screen, const BitmapImage& picture) {
    if (screen.pixels.empty() || picture.width == 0) return 0;
    int samples = 0, matches = 0;
    for (int y = 5; y < 600; y += 23)
        for (int x = 5; x < 800; x += 29) {
            const int row = (1023 - y) * picture.height / 1024, column = x * picture.width / 1024;
            const std::uint8_t* t = &picture.rgba[(std::size_t(row) * picture.width + column) * 4];
            if (t[3] != 0) continue;
            const Pixel p = screen.at(x, y);
            ++samples;
            if (std::abs(p.r - t[0]) < 24 && std::abs(p.g - t[1]) < 24 && std::abs(p.b - t[2]) < 24) ++matches;
        }
    return samples ? double(matches) / samples : 0;
}

double panelShare(const ScreenGrab& screen) {
    if (screen.pixels.empty()) return 0;
    int light = 0, all = 0;
    for (int y = 185; y < 345; y += 3)
        for (int x = 255; x < 555; x += 3) {
            const Pixel p = screen.at(x, y);
            ++all;
            if (p.r > 200 && p.g > 180 && p.b > 130 && p.r > p.b) ++light;
        }
    return double(light) / all;
}

int changedPixels(const ScreenGrab& a, const ScreenGrab& b, int x0, int y0, int x1, int y1) {
    if (a.pixels.empty() || b.pixels.empty()) return 0;
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Pixel p = a.at(x, y), q = b.at(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
        }
    return changed;
}

int scenePixels(const ScreenGrab& screen, int x0, int y0, int x1, int y1) {
    if (screen.pixels.empty()) return 0;
    int count = 0;
    for (int y = y0; y < y1; y += 10)
        for (int x = x0; x < x1; x += 10) {
            const Pixel p = screen.at(x, y);
            const bool magenta = p.r > 200 && p.g < 60 && p.b > 200;
            if (!magenta && p.r + p.g + p.b > 60) ++count;
        }
    return count;
}

bool XPlayer::send(const std::string& arguments) const {
    const std::string command = "DISPLAY=" + display_ + " xdotool " + arguments;
    return std::system(command.c_str()) == 0;
}

void XPlayer::keep(const std::string& folder, const std::string& name) const {
    const fs::path where = fs::current_path().parent_path() / "screenshots" / folder;
    std::error_code error;
    fs::create_directories(where, error);
    const std::string command =
        "xwd -root -display " + display_ + " | convert xwd:- " + (where / (name + ".png")).string() + " 2>/dev/null";
    (void)std::system(command.c_str());
}

bool waitForScreen(Display* display, std::chrono::seconds limit, ScreenGrab& last,
                   const std::function<bool(const ScreenGrab&)>& holds, int left, int top) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        last = grabScreen(display, left, top);
        if (holds(last)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

bool lastBoatPosition(const std::string& logPath, float& x, float& z) {
    std::ifstream log(logPath);
    std::string line, last;
    while (std::getline(log, line))
        if (line.rfind("Pozice X : ", 0) == 0) last = line;
    if (last.empty()) return false;
    return std::sscanf(last.c_str(), "Pozice X : %f  Pozice z : %f", &x, &z) == 2;
}

int waitForExit(pid_t process, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < deadline) {
        if (waitpid(process, &status, WNOHANG) == process) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(process, SIGKILL);
    waitpid(process, &status, 0);
    return -1;
}

pid_t startGame(const char* binary, const std::string& runFolder, const std::string& displayName,
                const std::vector<std::string>& arguments) {
    const pid_t game = fork();
    if (game == 0) {
        if (chdir(runFolder.c_str()) != 0) _exit(126);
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
