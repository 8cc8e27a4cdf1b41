// Run folder: where the files the game writes (the log, the saved game) go.
#pragma once

#include <string>

// Sets the folder those files go to. Empty, as at start, means the working directory, which is
// the run folder when the game runs from the build tree; an installed game sets the player's own.
void setRunFolder(const std::string& folder);

// Says there is no run folder at all: the installed game has no folder of the player's (no home
// folder anywhere). runFilePath then gives empty paths, which name no file, so nothing is read
// from or written to any folder on the run folder's behalf. setRunFolder ends it.
void setNoRunFolder();

// The path to open for a file the game keeps in its run folder, named as from that folder
// ("out.out", "data/levels/save.dat"): the name itself while the run folder is the working
// directory, otherwise the name under the run folder; empty after setNoRunFolder. Reading and
// writing use the same path.
std::string runFilePath(const char* name);
