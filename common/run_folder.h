// Run folder: where the files the game writes (the log, the saved game) go.
#pragma once

#include <string>

// Sets the folder those files go to. Empty, as at start, means the working directory, which is
// the run folder when the game runs from the build tree; an installed game sets the player's own.
void setRunFolder(const std::string& folder);

// The path to open for a file the game keeps in its run folder, named as from that folder
// ("out.out", "data/levels/save.dat"): the name itself while the run folder is the working
// directory, otherwise the name under the run folder. Reading and writing use the same path.
std::string runFilePath(const char* name);
