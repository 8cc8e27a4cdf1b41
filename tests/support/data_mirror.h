// Test support: a copy of the generated data/ folder that a test may change without touching the
// one other tests read: real folders, every file a link to the original.
#pragma once

#include <string>
#include <vector>

// Mirrors the folder from into to (created): each sub-folder a new folder, each file a symbolic
// link to its original, except the files named in leftOut (paths relative to from, with "/").
// A test can then add, replace or delete files in to freely; a rename over a link replaces the
// link only. False when from cannot be read.
bool mirrorFolder(const std::string& from, const std::string& to, const std::vector<std::string>& leftOut = {});
