// Test support: files of the source tree the build was configured from (the README, the guides).
#pragma once

#include <string>

// The path of a file given relative to the top of the source tree.
std::string sourceFile(const std::string& relative);

// The whole file at that path; empty when it cannot be read.
std::string sourceText(const std::string& relative);
