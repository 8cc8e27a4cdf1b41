// Run folder: the one folder setting and the paths under it.
#include "common/run_folder.h"

namespace {

std::string runFolder;
bool noRunFolder = false;

}  // namespace

void setRunFolder(const std::string& folder) {
    runFolder = folder;
    noRunFolder = false;
}

void setNoRunFolder() {
    runFolder.clear();
    noRunFolder = true;
}

std::string runFilePath(const char* name) {
    if (noRunFolder) return "";
    if (runFolder.empty()) return name;
    return runFolder + "/" + name;
}
