// Test support: a fresh temporary folder per test, removed again when the test ends.
#pragma once

#include <string>

struct TempFolder {
    std::string path;
    // A new folder in the system's temporary folder, or in base (such as /dev/shm, a folder in
    // memory, for a test that writes thousands of files); path is empty when none can be made.
    TempFolder();
    explicit TempFolder(const std::string& base);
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
