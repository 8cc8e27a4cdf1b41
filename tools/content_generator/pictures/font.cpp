// Content generator, font: the game's TrueType font and its licence, copied from the Debian package.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "generator.h"
#include "pictures/picture_text.h"

namespace {

bool appendFile(const char* source, std::string& text) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "the font's licence %s is missing: install the package %s\n", source, gameFontPackage);
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text += all.str();
    return true;
}

// The font may be passed on only with its licence, so the licence travels in the same folder.
bool writeLicence(const std::string& target) {
    std::string text = "The font font.ttf in this folder is Liberation Sans Narrow (Regular) of the Debian package " +
                       std::string(gameFontPackage) + ". Its copyright and licence follow, then the text of the\n" +
                       "GNU General Public License version 2 that the licence refers to.\n\n";
    if (!appendFile(gameFontCopyright, text)) return false;
    text += "\n\n";
    if (!appendFile(gameFontLicenceText, text)) return false;
    // Opened only after both sources are read, so a missing one leaves an existing LICENSE
    // untouched.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails late, as on a full disk, still shows in
    // the test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", target.c_str());
        return false;
    }
    return true;
}

}  // namespace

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
    // Without overwrite_existing a second run would fail on the font already there. The error_code
    // form reports failure through error instead of throwing.
    std::filesystem::copy_file(gameFontSource, target, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "cannot copy %s to %s: %s\n", gameFontSource, target.c_str(), error.message().c_str());
        return false;
    }
    return writeLicence(folder + "/LICENSE");
}
