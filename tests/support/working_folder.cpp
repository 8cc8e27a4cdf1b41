// Test support: entering a folder for the length of a test.
#include "support/working_folder.h"

#include <unistd.h>

WorkingFolder::WorkingFolder(const std::string& path) {
    char buffer[4096];
    if (!getcwd(buffer, sizeof buffer)) return;
    previous = buffer;
    entered = chdir(path.c_str()) == 0;
}

WorkingFolder::~WorkingFolder() {
    if (entered && chdir(previous.c_str()) != 0) previous.clear();
}
