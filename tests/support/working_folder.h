// Test support: runs a test inside another folder, as the game runs inside its run folder.
#pragma once

#include <string>

// Changes the working folder for its lifetime and changes back when it ends.
struct WorkingFolder {
    explicit WorkingFolder(const std::string& path);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    bool entered = false;  // false when the folder could not be entered (the test should fail)
    std::string previous;
};
