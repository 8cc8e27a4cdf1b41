// Entry point: opens the game window and runs the frame loop until the window is closed.
#include "app/main_loop.h"
#include "app/window.h"
#include "common/diagnostic_log.h"
#include "platform/cursor.h"

int main() {
    // The log is the game's own: opened here, in the run folder, and by nothing that merely links the game.
    openDiagnosticLog("out.out");
    fullscreen = true;
    // The failure has been shown in a message box; the exit status says so to the shell too.
    if (!openWindow(800, 600, 32, fullscreen)) return 1;
    // The menu draws its own cursor.
    showCursor(false);
    const int exitCode = runMainLoop();
    closeWindow();
    return exitCode;
}
