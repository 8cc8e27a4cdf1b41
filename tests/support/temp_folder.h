// Test support: a fresh temporary folder per test, removed again when the test ends.
#pragma once

#include <string>

struct TempFolder {
    std::string path;
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // path + "/" + name
    std::string file(const std::string& name) const;
    // Writes text (or bytes) to the named file and returns its full path.
    std::string write(const std::string& name, const std::string& contents) const;
};

// The whole file's bytes, to compare with what a test expects; empty when it cannot be read.
std::string fileContents(const std::string& path);
