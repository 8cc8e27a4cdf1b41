// Window: creates the game window and its OpenGL context over SDL, and presents its frames.
#include "platform/window.h"

#include <SDL2/SDL.h>

namespace {

SDL_Window* sdlWindow(HWND window) { return reinterpret_cast<SDL_Window*>(window); }

// The buffers the game draws with: 8 bits per colour, no alpha, stencil or accumulation planes,
// a 16-bit depth buffer and two colour buffers.
void requestPixelFormat() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

bool loadOpenGlLibrary() { return SDL_GL_LoadLibrary(nullptr) == 0; }

void unloadOpenGlLibrary() { SDL_GL_UnloadLibrary(); }

HWND createGameWindow(const char* caption, int width, int height, ScreenFill fill, WindowFault& fault) {
    requestPixelFormat();
    // In a mode change the window's size picks the display mode, the one fullscreenModeAvailable
    // found; on the desktop the window takes the display's size.
    const Uint32 fillFlags = fill == ScreenFill::ModeChange ? SDL_WINDOW_FULLSCREEN
                             : fill == ScreenFill::Desktop  ? SDL_WINDOW_FULLSCREEN_DESKTOP
                                                            : SDL_WINDOW_RESIZABLE;
    const Uint32 flags = SDL_WINDOW_OPENGL | fillFlags;
    // The desktop's full screen is the window manager's to give; made at the display's own place
    // and size, the window covers the display also where no window manager runs.
    int x = 0, y = 0;
    SDL_Rect display;
    if (fill == ScreenFill::Desktop && SDL_GetDisplayBounds(0, &display) == 0) {
        x = display.x;
        y = display.y;
        width = display.w;
        height = display.h;
    }
    SDL_Window* window = SDL_CreateWindow(caption, x, y, width, height, flags);
    if (window) {
        fault = WindowFault::none;
        return reinterpret_cast<HWND>(window);
    }
    // A plain window that can be made shows that no visual fits the pixel format.
    SDL_Window* probe = SDL_CreateWindow(caption, 0, 0, width, height, SDL_WINDOW_HIDDEN);
    fault = probe ? WindowFault::pixelFormat : WindowFault::window;
    if (probe) SDL_DestroyWindow(probe);
    return nullptr;
}

void destroyGameWindow(HWND window) { SDL_DestroyWindow(sdlWindow(window)); }

void leaveFullscreen(HWND window) { SDL_SetWindowFullscreen(sdlWindow(window), 0); }

void showGameWindow(HWND window) {
    SDL_ShowWindow(sdlWindow(window));
    SDL_RaiseWindow(sdlWindow(window));
}

HGLRC createRenderingContext(HWND window) {
    return reinterpret_cast<HGLRC>(SDL_GL_CreateContext(sdlWindow(window)));
}

bool makeContextCurrent(HWND window, HGLRC context) {
    return SDL_GL_MakeCurrent(sdlWindow(window), reinterpret_cast<SDL_GLContext>(context)) == 0;
}

void deleteRenderingContext(HGLRC context) { SDL_GL_DeleteContext(reinterpret_cast<SDL_GLContext>(context)); }

void swapBuffers(HWND window) {
    if (window) SDL_GL_SwapWindow(sdlWindow(window));
}

WindowPlacement windowPlacement(HWND window) {
    WindowPlacement placement;
    if (!window) return placement;
    SDL_GetWindowPosition(sdlWindow(window), &placement.x, &placement.y);
    SDL_GetWindowSize(sdlWindow(window), &placement.width, &placement.height);
    placement.fullscreen = (SDL_GetWindowFlags(sdlWindow(window)) & SDL_WINDOW_FULLSCREEN) != 0;
    return placement;
}
