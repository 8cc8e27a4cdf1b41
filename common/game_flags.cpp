// Game-flow flags and their values at process start.
#include "common/game_flags.h"

bool inGame = true;
bool missionFailed = false;
bool gameStarted = false;
int language = 0;
bool reflectionsEnabled = true;
