// Game-flow flags: the few switches that the frame state machine owns and many parts read.
#pragma once

// The world and the player boat run. True at process start so the startup's one visibility
// update also advances the boat; false once startup leaves the game in the menu.
extern bool inGame;
extern bool missionFailed;
extern bool gameStarted;
// 0 Czech, 1 English.
extern int language;
// Water reflections on; switched in the options.
extern bool reflectionsEnabled;
