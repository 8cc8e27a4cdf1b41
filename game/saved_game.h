// Saved game: the one saved game, the mission number and the boat's pose at that mission's start.
#pragma once

#include "physics/vector3.h"

// The saved game's file, relative to the run folder: seven text lines, the mission number and
// then the boat's position x, y, z and orientation x, y, z, numbers in the stream's default
// float format (6 significant digits) and the C numeric locale.
constexpr const char* savedGamePath = "data/levels/save.dat";

// What the file holds. A mission number of 0 means there is no saved game.
struct SavedGame {
    int missionNumber = 0;
    Vector3 position;
    Vector3 orientation;
};

// Writes missionQueue.missionNumber and playerBoat's position and orientation. The lines go to
// a new file in the same folder, which is flushed, synced and closed and only then renamed over
// the saved game, so a crash, a full disk or a read-only folder never leaves a saved game cut
// short: the file is either the previous one, whole, or the new one. A save that fails is
// written to the diagnostic log and changes nothing; the game goes on.
void writeSavedGame();

// The mission number in the file's first line (atoi); 0 when there is no file, it is empty or
// the line does not start with a number.
int readSavedMissionNumber();

// Reads the whole file into saved. Lines 2 to 7 that are missing or not numbers read as 0.
// False, with saved.missionNumber 0, when there is no saved game.
bool readSavedGame(SavedGame& saved);
