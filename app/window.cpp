// Game window: opens the full-screen or windowed OpenGL window with its failure boxes, and closes it.
#include "app/window.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

#include "app/input.h"
#include "game/startup.h"
#include "platform/cursor.h"
#include "platform/display.h"
#include "platform/message_box.h"
#include "platform/picture_area.h"
#include "resources/glyph_font.h"

GameWindow gameWindow;
bool fullscreen = false;
bool (*windowStartup)() = runStartup;

namespace {

// The caption names the game as its desktop entry does.
const char windowCaption[] = "Bay Courier";
const char noDisplayMessage[] =
    "No display: Bay Courier needs a graphical desktop (neither DISPLAY nor WAYLAND_DISPLAY is set)";

const char fullscreenQuestion[] =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";
// The question's box names the game, as the window's caption does.
const char fullscreenQuestionTitle[] = "Bay Courier";

// The window sizes the game offers, largest first: the 800 x 600 picture at whole and half steps.
const int windowSizes[][2] = {{1600, 1200}, {1200, 900}, {800, 600}};

// Asks whether to play in a window when the display has no 800 x 600 mode: IDYES, IDNO, or
// boxEndedByStopSignal when a stop signal ended the question. A question that cannot be shown (no
// box can be made on the display) would otherwise end the game before the player saw anything,
// so it is taken as Yes, and standard error says so beside the question the box has already
// written there.
int askToPlayInAWindow() {
    const int answer = messageBox(fullscreenQuestion, fullscreenQuestionTitle, MB_YESNO | MB_ICONEXCLAMATION);
    if (answer == 0) {
        std::fprintf(stderr, "%s: the question could not be shown; taken as Yes: the game plays in a window.\n",
                     fullscreenQuestionTitle);
        return IDYES;
    }
    return answer;
}

void reportOpenFailure(const char* text) { messageBox(text, "ERROR", MB_OK | MB_ICONEXCLAMATION); }

void reportCloseFailure(const char* text) { messageBox(text, "SHUTDOWN ERROR", MB_OK | MB_ICONINFORMATION); }

void presentGameWindow() { swapBuffers(gameWindow.window); }

}  // namespace

void windowSizeFitting(int usableWidth, int usableHeight, int& width, int& height) {
    for (const auto& size : windowSizes) {
        width = size[0];
        height = size[1];
        if (width <= usableWidth && height <= usableHeight) return;
    }
}

bool openWindow(int width, int height, int bits, bool wantFullscreen, FullscreenKind kind) {
    fullscreen = wantFullscreen;
    switch (startVideo()) {
    case VideoStart::Started:
        break;
    case VideoStart::NoDisplay:
        // No box can be shown without a display; the terminal that started the game hears it.
        std::fprintf(stderr, "%s\n", noDisplayMessage);
        return false;
    case VideoStart::Failed: {
        // The box alone does not say what went wrong: a display is named but does not answer.
        const std::string named = namedDisplays();
        if (named.empty())
            std::fprintf(stderr, "No display: no display could be opened\n");
        else
            std::fprintf(stderr, "No display: the display %s cannot be opened\n", named.c_str());
        reportOpenFailure("Failed To Register The Window Class.");
        return false;
    }
    }
    gameWindow.videoStarted = true;
    setWindowProcedure(windowProcedure);

    // The full-screen mode is the game's own, whatever the arguments ask for; the desktop's needs no mode.
    ScreenFill fill = !fullscreen ? ScreenFill::Window
                      : kind == FullscreenKind::Desktop ? ScreenFill::Desktop
                                                        : ScreenFill::ModeChange;
    if (fill == ScreenFill::ModeChange && !fullscreenModeAvailable(800, 600, bits)) {
        const int answer = askToPlayInAWindow();
        if (answer == IDYES) {
            fullscreen = false;
            fill = ScreenFill::Window;
        } else {
            // The display never left its mode, so there is nothing for closeWindow to restore. A
            // stop signal that ended the question ends the game without another box.
            fullscreen = false;
            if (answer != boxEndedByStopSignal) messageBox("Program Will Now Close.", "ERROR", MB_OK | MB_ICONSTOP);
            stopVideo();
            gameWindow.videoStarted = false;
            return false;
        }
    }
    if (fullscreen) showCursor(false);
    if (fill == ScreenFill::ModeChange) {
        width = 800;
        height = 600;
    }
    if (fill == ScreenFill::Window && (width == fitDesktop || height == fitDesktop)) {
        // An area the window system does not tell stays 0 x 0, which gives the smallest window.
        int usableWidth = 0, usableHeight = 0;
        usableDesktopSize(usableWidth, usableHeight);
        windowSizeFitting(usableWidth, usableHeight, width, height);
    }

    if (!loadOpenGlLibrary()) {
        closeWindow();
        reportOpenFailure("Can't Create A GL Device Context.");
        return false;
    }
    gameWindow.openGlLoaded = true;

    WindowFault fault = WindowFault::none;
    gameWindow.window = createGameWindow(windowCaption, width, height, fill, fault);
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
    // On the desktop the window is the display's size, not the one asked for.
    const WindowPlacement placement = windowPlacement(gameWindow.window);
    resizeViewport(placement.width, placement.height);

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
    if (height <= 0) height = 1;
    const PictureArea area = pictureArea(width, height);
    // OpenGL counts the viewport's rows from the bottom of the window.
    glViewport(area.x, height - area.y - area.height, area.width, area.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, double(area.width) / double(area.height), 0.1, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The text is rasterised for the area's own pixels (at the next frame, or at the startup).
    setGameTextArea(area.width, area.height);
}
