// Entry point: finds the game's folders, opens the game window and runs the frame loop until the
// window is closed.
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iostream>

#include "app/main_loop.h"
#include "app/settings.h"
#include "app/window.h"
#include "common/diagnostic_log.h"
#include "common/run_folder.h"
#include "common/game_flags.h"
#include "game/saved_game.h"
#include "game/mission_check.h"
#include "platform/cursor.h"
#include "platform/gamepad.h"
#include "platform/stop_signals.h"
#include "platform/user_folders.h"

namespace {

// Run from the build tree, the working directory is the run folder: data/ is read from it and
// the log and the saved game land in it. Installed, the data is read from the shared folder
// (which becomes the working directory, so every "data/..." path finds it) and the player's
// files go to the per-user run folder.
void enterRunFolder(const GameFolders& folders) {
    if (!folders.installed) return;
    if (chdir(folders.dataRoot.c_str()) != 0) return;
    if (folders.userData.empty()) return;
    // The saved game sits in the run folder's data/levels/, as in the build tree.
    createFolders(folders.userData + "/data/levels");
    setRunFolder(folders.userData);
}

}  // namespace

int main(int argc, char** argv) {
    // The log takes a line every frame; at a file-size limit the system would end the game with
    // this signal. Ignored, a write past the limit simply fails, and the game goes on.
    std::signal(SIGXFSZ, SIG_IGN);
    const GameFolders folders = findGameFolders(executableFolder(), INSTALLED_DATA_FOLDER);
    // The checks of a player's mission script or levels file open no window and write no log; they
    // read the file from the folder the game reads data/ from, as the game would.
    const bool checkLevels = argc >= 2 && std::strcmp(argv[1], "--check-levels") == 0;
    if (checkLevels || (argc >= 2 && std::strcmp(argv[1], "--check-mission") == 0)) {
        if (argc != 3) {
            std::cerr << "usage: baycourier " << argv[1] << " FILE\n";
            return 1;
        }
        return runScriptCheck(checkLevels, argv[2], folders.installed ? folders.dataRoot : ".", std::cout);
    }
    // From here on SIGTERM and SIGINT end the game in order: out of the loop or the question,
    // the display put back, and only then the process ended by the signal.
    catchStopSignals();
    enterRunFolder(folders);
    // The log is the game's own: opened here, in the run folder, and by nothing that merely links the game.
    openDiagnosticLog(runFilePath("out.out").c_str());
    removeStaleSavedGameTemporaries();
    if (!folders.userConfig.empty()) setSettingsPath(folders.userConfig + "/settings.ini");
    const Settings settings = restoreSettings();

    // The one argument the game knows: --windowed plays in a window on the desktop, as large as
    // the desktop holds, without the full-screen mode and its question. Anything else is ignored.
    bool windowed = false;
    for (int i = 1; i < argc; ++i) windowed = windowed || std::strcmp(argv[i], "--windowed") == 0;
    fullscreen = !windowed;
    // The failure has been shown in a message box; the exit status says so to the shell too.
    const int width = windowed ? fitDesktop : 800, height = windowed ? fitDesktop : 600;
    if (!openWindow(width, height, 32, fullscreen, settings.fullscreen)) {
        endForStopSignal();
        return 1;
    }
    // The menu draws its own cursor.
    showCursor(false);
    // Without a controller system the game is played with the keyboard and the mouse alone.
    startGamepads();
    setGamepadMenuMode(!inGame);
    const int exitCode = runMainLoop();
    stopGamepads();
    closeWindow();
    endForStopSignal();
    return exitCode;
}
