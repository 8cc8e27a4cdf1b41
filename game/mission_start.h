// Mission start: the next mission after one is done, and a saved mission loaded from the menu.
#pragma once

// Starts the next mission: the mission number goes up, the game is saved, the next script is
// loaded (the end of the game when the levels file has no line for it), the player boat is reset
// and the game runs with every sound channel resumed.
void advanceMission();

// Menu's Load game: clears missionFailed and plays the click; then, when there is a saved game,
// puts the player boat at its saved pose (where a new game starts it, with a log line, when that
// pose is not clear as poseIsClear says), starts its mission from the first command (the levels
// line of its number; the end of the game when the levels file has none), resets the boat,
// resumes every sound channel with a new random game tune and sets inGame. False, with nothing
// else changed, when there is no saved game.
bool loadSavedGame();
