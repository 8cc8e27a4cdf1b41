// Game flow: one frame of the game in its fixed order, and the ways into and out of play.
#include "game/game_flow.h"

#include <GL/gl.h>

#include "common/game_flags.h"
#include "common/input_state.h"
#include "physics/boat.h"
#include "resources/game_sounds.h"
#include "resources/random.h"

GameFlow gameFlow;

void GameFlow::runFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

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
    playerBoat.position.x = 4270;
    playerBoat.position.y = 1;
    playerBoat.position.z = 1080;
    playerBoat.orientation.y = 200;
}

void playRandomGameTune() { FSOUND_PlaySound(musicChannel, gameSounds.gameTunes[nextRandom() % 3]); }
