// Display: starts the video system with the game's hints, finds the full-screen mode and the
// desktop's usable area.
#include "platform/display.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

bool variableSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The video system falls back to these when no display answers; they draw into memory only.
bool drawsNowhere(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

VideoStart startVideo() {
    // The game runs full screen with no idle input for minutes (a cut scene, a long drive), so the
    // screen saver and the monitor power-down stay off while it runs.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return VideoStart::Failed;
    // The hint also reads SDL_VIDEODRIVER: a driver named there is the player's own choice.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (drawsNowhere(SDL_GetCurrentVideoDriver()) && !(asked && *asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return variableSet("DISPLAY") || variableSet("WAYLAND_DISPLAY") ? VideoStart::Failed : VideoStart::NoDisplay;
    }
    SDL_DisableScreenSaver();
    // Keys are read as keys; no input-method window should pop up over the game.
    SDL_StopTextInput();
    return VideoStart::Started;
}

std::string namedDisplays() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!variableSet(variable)) continue;
        if (!named.empty()) named += " or ";
        named += std::string(std::getenv(variable)) + " (" + variable + ")";
    }
    return named;
}

void stopVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool fullscreenModeAvailable(int width, int height, int bits) {
    const int modes = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < modes; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        if (mode.w != width || mode.h != height) continue;
        // A 32-bit Windows mode is 8 bits per colour in 4-byte pixels; the display lists that as 24 bits.
        const int colourBits = SDL_BITSPERPIXEL(mode.format);
        const int pixelBytes = SDL_BYTESPERPIXEL(mode.format);
        if (bits >= 24 ? (colourBits >= 24 && pixelBytes * 8 >= bits) : colourBits >= bits) return true;
    }
    return false;
}

bool usableDesktopSize(int& width, int& height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) return false;
    width = area.w;
    height = area.h;
    return true;
}
