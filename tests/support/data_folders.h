// Test support: the data folders the lookup reads from, set for one test.
#pragma once

#include <string>

#include "common/data_files.h"

// Sets the installed and the player's data folders for its lifetime (as an installed game sets
// them) and puts back those of the build tree, none, when it ends.
struct DataFolders {
    DataFolders(const std::string& installed, const std::string& player) { setDataFolders(installed, player); }
    ~DataFolders() { setDataFolders("", ""); }
    DataFolders(const DataFolders&) = delete;
    DataFolders& operator=(const DataFolders&) = delete;
};
