// Run folder: the one folder setting and the paths under it.
#include "common/run_folder.h"

namespace {

std::string runFolder;

}  // namespace

void setRunFolder(const std::string& folder) { runFolder = folder; }

std::string runFilePath(const char* name) {
    if (runFolder.empty()) return name;
    return runFolder + "/" + name;
}
