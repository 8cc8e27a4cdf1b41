// Game flow: one frame of the game; for now an empty frame.
#include "game/game_flow.h"

#include <GL/gl.h>

GameFlow gameFlow;

void GameFlow::runFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
