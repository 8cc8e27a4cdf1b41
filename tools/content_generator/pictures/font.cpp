// Content generator, font: the game's TrueType font, copied from the Debian package.
#include <cstdio>
#include <filesystem>

#include "generator.h"
#include "pictures/picture_text.h"

bool generateFont(const GeneratorPaths& paths) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(gameFontSource, error)) {
        std::fprintf(stderr, "the game's font %s is missing: install the package %s\n", gameFontSource,
                     gameFontPackage);
        return false;
    }
    const std::string folder = paths.dataDir + "/fonts";
    if (!makeFolders(folder)) {
        std::fprintf(stderr, "cannot create %s\n", folder.c_str());
        return false;
    }
    const std::string target = folder + "/font.ttf";
    std::filesystem::copy_file(gameFontSource, target, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "cannot copy %s to %s: %s\n", gameFontSource, target.c_str(), error.message().c_str());
        return false;
    }
    return true;
}
