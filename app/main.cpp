// Entry point: reads the command line, then checks a player's file or finds the game's folders,
// opens the game window and runs the frame loop until the window is closed.
#include <csignal>
#include <iostream>
#include <new>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/settings.h"
#include "app/window.h"
#include "common/data_files.h"
#include "common/diagnostic_log.h"
#include "common/run_folder.h"
#include "common/game_flags.h"
#include "game/saved_game.h"
#include "game/mission_check.h"
#include "platform/cursor.h"
#include "platform/gamepad.h"
#include "platform/message_box.h"
#include "platform/stop_signals.h"
#include "platform/user_folders.h"

namespace {

const char outOfMemoryMessage[] = "The game ran out of memory and has to close.";

const char noPlayerFolder[] =
    "There is no folder of yours to keep the game's files in: neither XDG_DATA_HOME nor HOME names one,\n"
    "and your account has no home folder. The game plays without its log and without saving.";

// Run from the build tree, the working directory is the run folder: the log and the saved game
// land in it. Installed, the player's files go to the per-user run folder. Without one (no home
// folder at all) there is nowhere that is the player's: the game keeps nothing rather than write
// into its installed data or wherever it was started; false then.
bool enterRunFolder(const GameFolders& folders) {
    if (!folders.installed) return true;
    if (folders.userData.empty()) {
        setNoRunFolder();
        return false;
    }
    // The saved game sits in the run folder's data/levels/, as in the build tree.
    createFolders(folders.userData + "/data/levels");
    setRunFolder(folders.userData);
    return true;
}

// Plays the game with the player's folders: the run folder, the log, the settings, the window
// and the frame loop. Memory that runs out anywhere in it ends the game with a box that says so
// (the window closed first, so that a full-screen mode is undone and the box can be seen).
int playGame(const GameFolders& folders, bool windowed) {
    // From here on SIGTERM, SIGINT and SIGHUP end the game in order: out of the loop or a box, the display
    // put back, and only then the process ended by the signal.
    catchStopSignals();
    try {
        if (enterRunFolder(folders)) {
            // The log is the game's own: opened here, in the run folder, and by nothing that merely links the game.
            openDiagnosticLog(runFilePath("out.out").c_str());
            removeStaleSavedGameTemporaries();
        } else {
            // Said before the window opens, on standard error too; each save then shows as failed.
            messageBox(noPlayerFolder, "Bay Courier", MB_OK | MB_ICONEXCLAMATION);
        }
        if (!folders.userConfig.empty()) setSettingsPath(folders.userConfig + "/settings.ini");
        const Settings settings = restoreSettings();

        // --windowed plays in a window on the desktop, as large as the desktop holds, without the
        // full-screen mode and its question.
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
    } catch (const std::bad_alloc&) {
        stopGamepads();
        closeWindow();
        messageBox(outOfMemoryMessage, "ERROR", MB_OK | MB_ICONSTOP);
        endForStopSignal();
        return 1;
    }
}

// What was printed on standard output must have reached it: a report or a help text lost to a
// full disk or a closed pipe is a failure, said on standard error, never an exit status of 0.
int withOutputWritten(int status) {
    std::cout.flush();
    if (std::cout) return status;
    std::cerr << "baycourier: standard output could not be written\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The log takes a line every frame; at a file-size limit the system would end the game with
    // this signal. Ignored, a write past the limit simply fails, and the game goes on.
    std::signal(SIGXFSZ, SIG_IGN);
    // The command line comes first: the help, the version and a misuse need no display and no folder.
    const CommandLine command = readCommandLine(argc, argv);
    switch (command.action) {
    case CommandAction::Help:
        std::cout << usageText;
        return withOutputWritten(0);
    case CommandAction::Version:
        std::cout << "baycourier " << GAME_VERSION << "\n";
        return withOutputWritten(0);
    case CommandAction::UsageError:
        std::cerr << "baycourier: " << command.problem << "\n\n" << usageText;
        return usageErrorStatus;
    case CommandAction::CheckMission:
    case CommandAction::CheckLevels:
    case CommandAction::Play:
        break;
    }
    const GameFolders folders = findGameFolders(executableFolder(), INSTALLED_DATA_FOLDER);
    // Installed, every data file is read from the player's own data folder where it is there and
    // from the installed data otherwise; from the build tree, from data/ in the working directory.
    if (folders.installed) setDataFolders(folders.dataRoot, folders.userData);
    if (command.action == CommandAction::Play) return playGame(folders, command.windowed);
    // The checks of a player's mission script or levels file open no window and write no log; they
    // look the files up as the game would.
    try {
        return withOutputWritten(runScriptCheck(command.action == CommandAction::CheckLevels, command.file, std::cout));
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "baycourier: out of memory: the check of " << command.file << " could not be finished\n";
        return 1;
    }
}
