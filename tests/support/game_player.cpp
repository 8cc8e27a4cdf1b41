// Game player: the game's window and startup in a mirrored run folder, frames, clicks and the quit.
#include "support/game_player.h"

#include "app/window.h"
#include "common/diagnostic_log.h"
#include "common/frame_time.h"
#include "common/input_state.h"
#include "game/game_flow.h"
#include "game/menu.h"
#include "game/startup.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "support/data_mirror.h"
#include "support/sound_device.h"
#include "support/temp_folder.h"
#include "support/working_folder.h"

namespace {

CursorPoint playerCursor;
TempFolder* runFolder = nullptr;
WorkingFolder* insideRunFolder = nullptr;
int started = -1;  // -1 not tried, 0 failed, 1 running

bool readPlayerCursor(CursorPoint& point, int, int) {
    point = playerCursor;
    return true;
}

}  // namespace

bool startGameForPlayer() {
    if (started >= 0) return started == 1;
    started = 0;
    runFolder = new TempFolder;
    if (!mirrorFolder("data", runFolder->file("data"), {"levels/save.dat"})) return false;
    insideRunFolder = new WorkingFolder(runFolder->path);
    if (!insideRunFolder->entered) return false;
    // The game's own log, in the run folder, as the executable opens it before anything else.
    openDiagnosticLog(runFolder->file("out.out").c_str());
    disableSoundDevice();
    answerMessageBoxesAutomatically(IDYES);
    windowStartup = runStartup;
    if (!openWindow(800, 600, 32, false)) return false;
    menuCursorSource = readPlayerCursor;
    started = 1;
    return true;
}

std::string playerRunFile(const std::string& name) { return runFolder ? runFolder->file(name) : name; }

void movePlayerCursor(int x, int y) { playerCursor = {x, y}; }

void runGameFrame(double frameSeconds) {
    frameTime = frameSeconds;
    gameFlow.runFrame();
}

void clickMenuButton(int buttonIndex, double frameSeconds) {
    const MenuButton& b = gameFlow.buttons[buttonIndex];
    movePlayerCursor((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    runGameFrame(frameSeconds);
    mouseClicked = true;
    runGameFrame(frameSeconds);
}
