// Tests for splitting a path into its folder and its name, as the kept files' writes and
// clean-ups and the settings' folder creation read them.
#include "common/path_parts.h"

#include <gtest/gtest.h>

namespace {

TEST(PathPartsTest, TheFolderIsAlwaysOneThatCanBeOpenedAndTheNameIsTheRest) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/home/player/.config/baycourier/settings.ini", "/home/player/.config/baycourier", "settings.ini"},
        {"data/levels/save.dat", "data/levels", "save.dat"},
        {"settings.ini", ".", "settings.ini"},  // the working directory
        {"/settings.ini", "/", "settings.ini"},
        {"./save.dat", ".", "save.dat"},
        {"../dotfiles/bay.ini", "../dotfiles", "bay.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(nameOf(c.path), c.name) << c.path;
    }
}

}  // namespace
