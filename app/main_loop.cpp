// Main loop: drains the messages, pauses while the game cannot be seen or Escape is held, times
// and draws the frames.
#include "app/main_loop.h"

#include "app/input.h"
#include "app/settings.h"
#include "app/window.h"
#include "common/game_flags.h"
#include "game/game_flow.h"
#include "platform/clock.h"
#include "platform/gamepad.h"
#include "platform/stop_signals.h"
#include "platform/virtual_keys.h"
#include "resources/glyph_font.h"

double previousClock = 0;

namespace {

// How long a paused loop sleeps at most before it looks again; any event wakes it earlier.
constexpr int pausedWaitMilliseconds = 10;

// The fonts follow a change of the window's size first, so the frame's text is drawn for the
// picture area it lands in. The pad's cursor moves before the menu reads it; after the frame the
// pad learns whether the menu is up (A clicks) or the game runs (A is Space), and a changed
// option is written to the settings file.
void drawGameFrame() {
    refreshGameFonts();
    moveGamepadCursor(frameTime);
    gameFlow.runFrame();
    setGamepadMenuMode(!inGame);
    keepSettings();
    swapBuffers(gameWindow.window);
}

}  // namespace

double (*frameClock)() = clockMilliseconds;
void (*drawFrame)() = drawGameFrame;

void measureFrame(double nowMilliseconds) {
    if (previousClock == 0) {
        previousClock = nowMilliseconds;
        frameTime = 0;
    } else {
        frameTime = (nowMilliseconds - previousClock) * 0.001;
        previousClock = nowMilliseconds;
    }
}

void restartFrameClock() { previousClock = 0; }

LoopTurn runLoopTurn(int& exitCode) {
    // A stop signal ends the game as soon as the loop gets round to it; whatever was being written
    // (a save, the settings) has been written whole by then.
    if (stopRequested()) return LoopTurn::stopped;
    Message message;
    if (peekMessage(message)) {
        if (message.message == WM_QUIT) {
            exitCode = int(message.wParam);
            return LoopTurn::quit;
        }
        dispatchMessage(message);
        return LoopTurn::message;
    }
    // A pause the loop makes itself is no time that passed in the game: the boat would jump by
    // its speed times the pause and the mission timer would lose it. So the clock starts again.
    if (!windowActive) {
        restartFrameClock();
        waitForMessage(pausedWaitMilliseconds);
        return LoopTurn::inactive;
    }
    if (keyState[VK_ESCAPE]) {
        escapeRequested = true;
        // The request is what the game acts on, so a quick tap of Escape goes up here and the
        // frame after it opens the pause menu instead of the loop freezing for ever.
        applyPendingRelease(VK_ESCAPE);
        restartFrameClock();
        waitForMessage(pausedWaitMilliseconds);
        return LoopTurn::escapeHeld;
    }
    measureFrame(frameClock());
    drawFrame();
    applyPendingReleases();
    return LoopTurn::frame;
}

int runMainLoop() {
    int exitCode = 0;
    for (LoopTurn turn = runLoopTurn(exitCode); turn != LoopTurn::quit && turn != LoopTurn::stopped;
         turn = runLoopTurn(exitCode)) {
    }
    return exitCode;
}
