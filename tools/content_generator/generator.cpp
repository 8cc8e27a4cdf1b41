// Content generator: what every step shares.
#include "generator.h"

#include <filesystem>

bool makeFolders(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}
