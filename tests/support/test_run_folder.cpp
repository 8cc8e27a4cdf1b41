// Test support: the temporary run folder with the log in it.
#include "support/test_run_folder.h"

#include <filesystem>

#include "common/diagnostic_log.h"

TestRunFolder::TestRunFolder() {
    std::error_code error;
    ready = inside.entered && std::filesystem::create_directories("data/levels", error) &&
            openDiagnosticLog("out.out");
}

TestRunFolder::~TestRunFolder() { diagnosticLog.close(); }

std::string TestRunFolder::log() const { return fileContents("out.out"); }
