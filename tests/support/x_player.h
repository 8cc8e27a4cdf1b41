// Test support: a player at the real game on an X display, with real input (xdotool), the screen
// read back, and the game process and its log watched.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "resources/texture_loader.h"

struct Pixel {
    int r, g, b;
};

// A rectangle of the screen as the display shows it (the root window from its top-left corner).
struct ScreenGrab {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
    Pixel at(int x, int y) const { return pixels[std::size_t(y) * width + std::size_t(x)]; }
};

// The width x height pixels of the root window from (left, top); empty on failure.
ScreenGrab grabScreen(Display* display, int left = 0, int top = 0, int width = 800, int height = 600);

// Of the picture's opaque texels on a grid over the 800 x 600 screen (a 1024 x 1024 picture drawn
// upright from the top-left corner at one texel a pixel), the share the screen shows in their colour.
double shareShowing(const ScreenGrab& screen, const BitmapImage& picture);

// The share of light cream pixels inside the message panel's place (250, 180) to (560, 350).
double panelShare(const ScreenGrab& screen);

// How many pixels of the rectangle differ clearly between two screens.
int changedPixels(const ScreenGrab& a, const ScreenGrab& b, int x0, int y0, int x1, int y1);

// Pixels of the scene (not black, not the menu's magenta key) in the rectangle, on a 10-pixel grid.
int scenePixels(const ScreenGrab& screen, int x0, int y0, int x1, int y1);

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

// Polls the screen until the condition holds or the time is up; the last screen is kept.
bool waitForScreen(Display* display, std::chrono::seconds limit, ScreenGrab& last,
                   const std::function<bool(const ScreenGrab&)>& holds, int left = 0, int top = 0);

// The boat's last logged position, from the "Pozice X : x  Pozice z : z" lines.
bool lastBoatPosition(const std::string& logPath, float& x, float& z);

// Waits for the process to end and returns its exit status; kills it and returns -1 when the
// time runs out or it did not exit normally.
int waitForExit(pid_t process, std::chrono::seconds limit);

// Starts the game binary in the run folder on the display, with the arguments; the process id.
pid_t startGame(const char* binary, const std::string& runFolder, const std::string& displayName,
                const std::vector<std::string>& arguments = {});
