// Test support: a player at the real game on an X display: real input (xdotool), screen grabs and
// their comparisons, the game process started and its log read.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "support/screen_grab.h"
#include "support/virtual_display.h"

// The share of light cream pixels inside the message panel's place (250, 180) to (560, 350).
double panelShare(const ScreenShot& screen);

// How many pixels of the rectangle differ clearly between two screens.
int changedPixels(const ScreenShot& a, const ScreenShot& b, int x0, int y0, int x1, int y1);

class XPlayer {
public:
    explicit XPlayer(const std::string& displayName) : display_(displayName) {}

    // Presses and holds the key for a second, as a player's finger does: the game reads the keys
    // as they stand once a frame, so a press released within one frame is never seen. (Shorter
    // than the engine's start, so one press of E starts the engine and does not stop it again.)
    bool press(const std::string& key) const { return send("keydown " + key + " sleep 1 keyup " + key); }

    // Runs xdotool on the game's display.
    bool send(const std::string& arguments) const;

    // Saves the screen as build/screenshots/<folder>/<name>.png for a person to look at.
    void keep(const std::string& folder, const std::string& name) const;

private:
    std::string display_;
};

// Polls the screen (grabScreen's rectangle) until the condition holds or the time is up; the
// last screen is kept.
bool waitForScreen(Display* display, std::chrono::seconds limit, ScreenShot& last,
                   const std::function<bool(const ScreenShot&)>& holds, int left = 0, int top = 0, int width = 800,
                   int height = 600);

// The boat's last logged position, from the "Pozice X : x  Pozice z : z" lines.
bool lastBoatPosition(const std::string& logPath, float& x, float& z);

// Starts the game binary in the run folder on the display, with the arguments; its standard
// error goes to errorFd unless that is -1. The process id.
pid_t startGame(const char* binary, const std::string& runFolder, const std::string& displayName,
                const std::vector<std::string>& arguments = {}, int errorFd = -1);

// The game binary started in the run folder on a virtual display of its own of width x height,
// with the arguments, an X connection to that display and a player at its keys. failure says what
// did not start (empty when all did); the connection is closed when this ends.
struct GameOnDisplay {
    VirtualDisplay screen;
    Display* display = nullptr;
    XPlayer player;
    pid_t game = -1;
    std::string failure;

    GameOnDisplay(int width, int height, const char* binary, const std::string& runFolder,
                  const std::vector<std::string>& arguments = {});
    ~GameOnDisplay();
    GameOnDisplay(const GameOnDisplay&) = delete;
    GameOnDisplay& operator=(const GameOnDisplay&) = delete;
};
