// Test support: mirrors a folder tree with links, leaving named files out.
#include "support/data_mirror.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

// Walks the source tree, recreating its folders and linking its files, and stops with false at the
// first error, which leaves whatever was made so far.
bool mirrorFolder(const std::string& from, const std::string& to, const std::vector<std::string>& leftOut) {
    std::error_code error;
    // Links store the path they are given, and a relative one would be resolved from the link's
    // own folder.
    const fs::path source = fs::absolute(from, error);
    if (error || !fs::is_directory(source)) return false;
    fs::create_directories(to, error);
    for (auto it = fs::recursive_directory_iterator(source, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::path relative = fs::relative(it->path(), source);
        const fs::path target = fs::path(to) / relative;
        if (it->is_directory()) {
            fs::create_directories(target, error);
        } else if (std::find(leftOut.begin(), leftOut.end(), relative.generic_string()) == leftOut.end()) {
            // Fails if the name already exists in the target.
            fs::create_symlink(it->path(), target, error);
        }
        if (error) return false;
    }
    return !error;
}
