// User folders: where the game finds its data and keeps each player's files, by the freedesktop
// conventions when it is installed.
#pragma once

#include <string>

struct GameFolders {
    // The executable stands in an installed tree: its data lies read-only in dataRoot.
    bool installed = false;
    // Installed: the folder that holds data/. From the build tree: empty, the working directory.
    std::string dataRoot;
    // The player's run folder when installed, for the log and the saved game:
    // $XDG_DATA_HOME/baycourier, by default ~/.local/share/baycourier.
    std::string userData;
    // The player's settings folder: $XDG_CONFIG_HOME/baycourier, by default ~/.config/baycourier.
    std::string userConfig;
};

// The folder of a freedesktop base-directory variable (XDG_DATA_HOME, XDG_CONFIG_HOME): its value
// when that is an absolute path, otherwise the fallback under the home folder (".local/share",
// ".config"), the home folder being $HOME or, without it, the account's. Empty when there is no
// home folder at all. Never ends with a slash.
std::string baseFolder(const char* variable, const char* fallbackUnderHome);

// The game's folders for an executable in executableFolder: installed when
// executableFolder/installedDataFolder/data is a folder (installedDataFolder is the data folder's
// path relative to the executable's, "../share/games/baycourier" for a standard install).
GameFolders findGameFolders(const std::string& executableFolder, const char* installedDataFolder);

// The folder the running executable is in, or empty when the system does not say.
std::string executableFolder();

// Creates the folder and every missing parent, with the user's permissions. True when it exists afterwards.
bool createFolders(const std::string& path);
