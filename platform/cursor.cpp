// Cursor: keeps Windows' show counter and reads the position relative to the game window.
#include "platform/cursor.h"

#include <SDL2/SDL.h>

#include "platform/picture_area.h"

namespace {

int displayCounter = 0;

}  // namespace

int showCursor(bool show) {
    displayCounter += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(displayCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return displayCounter;
}

namespace {

// The window the position is read against, with the position in its client pixels; null when
// there is none.
SDL_Window* readCursor(CursorPoint& point) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    SDL_Window* window = SDL_GetMouseFocus();
    if (window) {
        SDL_GetMouseState(&point.x, &point.y);
        return window;
    }
    // Outside the window the display's position still counts, relative to the window's corner.
    window = SDL_GL_GetCurrentWindow();
    if (!window) return nullptr;
    int windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&point.x, &point.y);
    SDL_GetWindowPosition(window, &windowX, &windowY);
    point.x -= windowX;
    point.y -= windowY;
    return window;
}

}  // namespace

bool getCursorPos(CursorPoint& point) { return readCursor(point) != nullptr; }

bool getCursorPosScaled(CursorPoint& point, int width, int height) {
    CursorPoint client;
    SDL_Window* window = readCursor(client);
    if (!window) return false;
    int clientWidth = 0, clientHeight = 0;
    SDL_GetWindowSize(window, &clientWidth, &clientHeight);
    if (clientWidth <= 0 || clientHeight <= 0) return false;
    areaPointInFrame(pictureArea(clientWidth, clientHeight), client.x, client.y, width, height, point.x, point.y);
    return true;
}
