// Test support: temporary folders for fixture files.
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TempFolder::TempFolder() : TempFolder(std::filesystem::temp_directory_path().string()) {}

TempFolder::TempFolder(const std::string& base) {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string of its
    // own.
    std::string pattern = base + "/baycourier-test-XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports failure instead of throwing out of the destructor.
    std::error_code error;
    if (!path.empty()) std::filesystem::remove_all(path, error);
}

std::string TempFolder::file(const std::string& name) const { return path + "/" + name; }

std::string TempFolder::write(const std::string& name, const std::string& contents) const {
    const std::string full = file(name);
    // Lets name hold subfolders: "a/b.txt" first gets folder a.
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream out(full, std::ios::binary);
    out << contents;
    return full;
}

std::string fileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    // An unopened file inserts nothing, so missing and empty files both give "".
    contents << in.rdbuf();
    return contents.str();
}
