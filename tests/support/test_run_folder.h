// Test support: a run folder of a test's own, entered, with data/levels in it and the diagnostic
// log open there, as the game has them when it saves and reads missions.
#pragma once

#include <string>

#include "support/temp_folder.h"
#include "support/working_folder.h"

struct TestRunFolder {
    TempFolder folder;
    WorkingFolder inside{folder.path};
    // False when the folder could not be entered, data/levels made or out.out opened (the test
    // should fail).
    bool ready = false;

    TestRunFolder();
    // Closes the diagnostic log before the folder is left and removed.
    ~TestRunFolder();
    TestRunFolder(const TestRunFolder&) = delete;
    TestRunFolder& operator=(const TestRunFolder&) = delete;

    // What the diagnostic log holds so far.
    std::string log() const;
};
