// Game flow: one frame of the game in its fixed order, and the ways into and out of play.
#include "game/game_flow.h"

#include <GL/gl.h>

#include "common/game_flags.h"
#include "common/input_state.h"
#include "game/credits.h"
#include "game/menu.h"
#include "game/menu_states.h"
#include "game/mission_queue.h"
#include "game/mission_script.h"
#include "game/mission_start.h"
#include "physics/boat.h"
#include "platform/virtual_keys.h"
#include "resources/game_sounds.h"
#include "resources/glyph_font.h"
#include "resources/random.h"
#include "world/scene.h"

GameFlow gameFlow;

namespace {

// At most one command is taken per frame, so a script's leading messages and goals reach the
// screen one per frame; a pier target waits at the front until the boat docks there.
void runMissionCommands() {
    if (!missionQueue.commands.empty()) {
        const int code = missionQueue.commands.front().code;
        if (code == CommandMessage || code == CommandGoal) {
            missionQueue.takeFrontCommand(code);
        } else if (code == CommandEnd) {
            gameFlow.menuState = CreditsScreen;
            startCredits();
            FSOUND_StopSound(FSOUND_ALL);
            FSOUND_PlaySound(musicChannel, gameSounds.creditsMusic);
            missionQueue.commands.pop_front();
            inGame = false;
        }
    } else if (messagePanels.empty() && inGame) {
        advanceMission();
    }
    if (!messagePanels.empty() && inGame) drawMessagePanel(messagePanels.front());
    // One press dismisses one panel: the key is taken until it is pressed again.
    if (inGame && keyState[VK_SPACE]) {
        if (!messagePanels.empty()) messagePanels.pop_front();
        keyState[VK_SPACE] = false;
    }
}

bool missionHasFailed() { return missionQueue.timeLeft < 0 || playerBoat.boatCondition <= 0; }

}  // namespace

void GameFlow::runFrame() {
    glClear(GL_COLOR_BUFFER_BIT);
    // Game tunes play once each; a new random one follows when the last has ended.
    if (inGame && !FSOUND_IsPlaying(musicChannel)) playRandomGameTune();

    if (menuState == CreditsScreen) {
        drawCredits();
        // A click means nothing on the credits; the menu that follows must not take it.
        mouseClicked = false;
        return;
    }

    renderScene();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    runMissionCommands();

    if (inGame && missionHasFailed()) {
        missionFailed = true;
        FSOUND_StopSound(FSOUND_ALL);
        FSOUND_PlaySound(musicChannel, gameSounds.menuMusic);
        leaveGame();
    }
    // Printed in every frame until a new game or a load; in the menu it lies under the background
    // and shows through its colour-keyed parts.
    if (missionFailed) printText(language != 0 ? "Mission failed" : "Mise nespln\xECna", largeFont, 300, 300, 1, 0, 0);

    if (inGame) {
        if (escapeRequested) {
            FSOUND_SetPaused(FSOUND_ALL, true);
            FSOUND_PlaySound(musicChannel, gameSounds.menuMusic);
            leaveGame();
        }
        // A click means nothing in the game; the pause menu must not take it for a button.
        mouseClicked = false;
        return;
    }

    readMenuCursor();
    drawMenuBackground();
    clickResult = 0;
    runMenuState();
    drawMenuNotices();
    drawMenuCursor();
    // A click that no button took is forgotten, and so is an Escape pressed in the menu, where it
    // means nothing: it must not pause the next game in its first frame.
    mouseClicked = false;
    escapeRequested = false;
}

void leaveGame() {
    inGame = false;
    gameFlow.menuState = MainMenu;
    for (int i = NewGameButton; i <= QuitButton; ++i) gameFlow.buttons[i].active = true;
    gameFlow.buttons[ContinueButton].active = true;
    escapeRequested = false;
    gameStarted = true;
    gameFlow.savedPosition = playerBoat.position;
    gameFlow.savedOrientation = playerBoat.orientation;
    // The camera keeps following the player boat: moved here, it frames the bay behind the menu.
    playerBoat.position.x = menuBackdrop.x;
    playerBoat.position.y = menuBackdrop.y;
    playerBoat.position.z = menuBackdrop.z;
    playerBoat.orientation.y = menuBackdrop.heading;
}

void placeBoatAtStart() {
    playerBoat.position.x = 6420;
    playerBoat.position.y = 1.5f;
    playerBoat.position.z = 3272;
    playerBoat.orientation.y = 90;
}

void startNewGame() {
    placeBoatAtStart();
    // Overlaps resetBoat below on purpose: a new game clears these itself (the integrators' rates
    // too, which resetBoat leaves alone), and resetBoat clears what every start needs; both stay.
    playerBoat.speed = 0;
    playerBoat.thrust = 0;
    playerBoat.acceleration.rate = 0;
    playerBoat.acceleration.value = 0;
    playerBoat.velocity.rate = 0;
    playerBoat.velocity.value = 0;
    playerBoat.engineRunning = false;
    loadMissionScript(tutorialScriptPath());
    missionQueue.missionNumber = 0;
    resetBoat(playerBoat);
    missionFailed = false;
    playerBoat.boatCondition = 100;
    inGame = true;
    FSOUND_StopSound(musicChannel);
    playRandomGameTune();
}

void playRandomGameTune() { FSOUND_PlaySound(musicChannel, gameSounds.gameTunes[nextRandom() % 3]); }
