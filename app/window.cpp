// Game window: opens the full-screen or windowed OpenGL window with its failure boxes, and closes it.
#include "app/window.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "app/input.h"
#include "game/startup.h"
#include "platform/cursor.h"
#include "platform/display.h"
#include "platform/message_box.h"

GameWindow gameWindow;
bool fullscreen = false;
bool (*windowStartup)() = runStartup;

namespace {

// The address in the caption belongs to a reserved domain, so it reaches nobody.
const char windowCaption[] = "Tovrel 3D engine (contact@tovrel.example.org)";

const char fullscreenQuestion[] =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";

void reportOpenFailure(const char* text) { messageBox(text, "ERROR", MB_OK | MB_ICONEXCLAMATION); }

void reportCloseFailure(const char* text) { messageBox(text, "SHUTDOWN ERROR", MB_OK | MB_ICONINFORMATION); }

void presentGameWindow() { swapBuffers(gameWindow.window); }

}  // namespace

bool openWindow(int width, int height, int bits, bool wantFullscreen) {
    fullscreen = wantFullscreen;
    if (!startVideo()) {
        reportOpenFailure("Failed To Register The Window Class.");
        return false;
    }
    gameWindow.videoStarted = true;
    setWindowProcedure(windowProcedure);

    // The full-screen mode is the game's own, whatever the arguments ask for.
    if (fullscreen && !fullscreenModeAvailable(800, 600, 32)) {
        if (messageBox(fullscreenQuestion, "FenwaGL", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
            fullscreen = false;
        } else {
            // The display never left its mode, so there is nothing for closeWindow to restore.
            fullscreen = false;
            messageBox("Program Will Now Close.", "ERROR", MB_OK | MB_ICONSTOP);
            stopVideo();
            gameWindow.videoStarted = false;
            return false;
        }
    }
    if (fullscreen) showCursor(false);

    if (!loadOpenGlLibrary()) {
        closeWindow();
        reportOpenFailure("Can't Create A GL Device Context.");
        return false;
    }
    gameWindow.openGlLoaded = true;

    WindowFault fault = WindowFault::none;
    gameWindow.window = createGameWindow(windowCaption, width, height, fullscreen, fault);
    if (!gameWindow.window) {
        closeWindow();
        reportOpenFailure(fault == WindowFault::pixelFormat ? "Can't Find A Suitable PixelFormat."
                                                            : "Window Creation Error.");
        return false;
    }
    gameWindow.renderingContext = createRenderingContext(gameWindow.window);
    if (!gameWindow.renderingContext) {
        closeWindow();
        reportOpenFailure("Can't Create A GL Rendering Context.");
        return false;
    }
    if (!makeContextCurrent(gameWindow.window, gameWindow.renderingContext)) {
        closeWindow();
        reportOpenFailure("Can't Activate The GL Rendering Context.");
        return false;
    }

    showGameWindow(gameWindow.window);
    resizeViewport(width, height);

    presentStartupFrame = presentGameWindow;
    if (!windowStartup()) {
        closeWindow();
        reportOpenFailure("Initialization Failed.");
        return false;
    }
    return true;
}

void closeWindow() {
    if (fullscreen) {
        if (gameWindow.window) leaveFullscreen(gameWindow.window);
        showCursor(true);
    }
    if (gameWindow.renderingContext) {
        if (!makeContextCurrent(nullptr, nullptr)) reportCloseFailure("Release Of DC And RC Failed.");
        deleteRenderingContext(gameWindow.renderingContext);
        gameWindow.renderingContext = nullptr;
    }
    if (gameWindow.window) {
        destroyGameWindow(gameWindow.window);
        gameWindow.window = nullptr;
    }
    if (gameWindow.openGlLoaded) {
        unloadOpenGlLibrary();
        gameWindow.openGlLoaded = false;
    }
    if (gameWindow.videoStarted) {
        // Messages about the window that is gone must not reach a window opened later.
        discardMessages();
        stopVideo();
        gameWindow.videoStarted = false;
    }
}

void resizeViewport(int width, int height) {
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, double(width) / double(height), 0.1, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
