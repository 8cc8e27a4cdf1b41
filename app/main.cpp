// Entry point: opens the game window and runs the frame loop until the window is closed.
#include <cstring>

#include "app/main_loop.h"
#include "app/window.h"
#include "common/diagnostic_log.h"
#include "platform/cursor.h"

int main(int argc, char** argv) {
    // The log is the game's own: opened here, in the run folder, and by nothing that merely links the game.
    openDiagnosticLog("out.out");
    // The one argument the game knows: --windowed plays in an 800 x 600 window on the desktop,
    // without the full-screen mode and its question. Anything else is ignored.
    bool windowed = false;
    for (int i = 1; i < argc; ++i) windowed = windowed || std::strcmp(argv[i], "--windowed") == 0;
    fullscreen = !windowed;
    // The failure has been shown in a message box; the exit status says so to the shell too.
    if (!openWindow(800, 600, 32, fullscreen)) return 1;
    // The menu draws its own cursor.
    showCursor(false);
    const int exitCode = runMainLoop();
    closeWindow();
    return exitCode;
}
