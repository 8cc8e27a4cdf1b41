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

// Writes missionQueue.missionNumber and playerBoat's position and orientation through
// replaceFile: a new file beside the saved game (beside its final target when save.dat is a
// link, which stays a link), synced and renamed over it, so a crash, a full disk or a read-only
// folder never leaves a saved game cut short: the file is either the previous one, whole, or the
// new one. A save that fails is written to the diagnostic log, changes nothing and returns
// false; the game goes on. Without a run folder (setNoRunFolder) every save fails so, touching
// nothing, and the file reads as no saved game.
bool writeSavedGame();

// The mission number in the file's first line (atoi, a number beyond a billion held there);
// 0 when there is no file, it is empty, the line does not start with a number, or the file is
// refused as readSavedGame says.
int readSavedMissionNumber();

// Reads the whole file into saved. A UTF-8 byte-order mark before the first line is skipped.
// Lines 2 to 7 that are missing, not numbers or not finite as floats (nan, inf, 1e39) read as
// 0. False, with saved.missionNumber 0, when there is no saved game; a file that is not a
// regular file or is over textFileCap is none, with a log line "Saved game <path> refused: ...",
// written once however often both readers are asked until the file reads again.
bool readSavedGame(SavedGame& saved);

// Removes the temporary files that saves killed part way left beside the saved game (and beside
// its link target); called once when the game starts.
void removeStaleSavedGameTemporaries();
