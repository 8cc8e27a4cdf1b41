// Cursor: keeps Windows' show counter and reads the position relative to the game window.
#include "platform/cursor.h"

#include <SDL2/SDL.h>

namespace {

int displayCounter = 0;

}  // namespace

int showCursor(bool show) {
    displayCounter += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(displayCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return displayCounter;
}

bool getCursorPos(CursorPoint& point) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_Window* window = SDL_GetMouseFocus();
    if (window) {
        SDL_GetMouseState(&point.x, &point.y);
        return true;
    }
    // Outside the window the display's position still counts, relative to the window's corner.
    window = SDL_GL_GetCurrentWindow();
    if (!window) return false;
    int windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&point.x, &point.y);
    SDL_GetWindowPosition(window, &windowX, &windowY);
    point.x -= windowX;
    point.y -= windowY;
    return true;
}
