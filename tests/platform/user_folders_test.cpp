// Tests for the game's folders: the freedesktop variables, the installed layout and folder creation.
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace {

// Sets (or, with null, removes) an environment variable for the test's lifetime.
struct ScopedVariable {
    std::string name;
    // Stays empty when the variable did not exist, which differs from holding an empty string: the
    // destructor then removes the variable instead of setting it to "".
    std::optional<std::string> previous;
    ScopedVariable(const char* variable, const char* value) : name(variable) {
        // The old value is copied into a string before the variable changes, because setenv or
        // unsetenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(variable)) previous = old;
        if (value)
            setenv(variable, value, 1);
        else
            unsetenv(variable);
    }
    ~ScopedVariable() {
        if (previous)
            setenv(name.c_str(), previous->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST(UserFoldersTest, BaseFoldersFollowTheVariablesAndIgnoreRelativeOnes) {
    struct Case {
        const char* what;
        const char* value;  // of XDG_DATA_HOME; null: unset
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"unset", nullptr, "/home/player", "/home/player/.local/share"},
        {"absolute", "/srv/data", "/home/player", "/srv/data"},
        {"trailing slashes", "/srv/data//", "/home/player", "/srv/data"},
        {"empty counts as unset", "", "/home/player", "/home/player/.local/share"},
        {"relative is ignored", "relative/data", "/home/player", "/home/player/.local/share"},
        {"home with a trailing slash", nullptr, "/home/player/", "/home/player/.local/share"},
    };
    for (const Case& c : cases) {
        // Both guards end with each pass, so every case starts from the process's own environment.
        ScopedVariable data("XDG_DATA_HOME", c.value);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(baseFolder("XDG_DATA_HOME", ".local/share"), c.folder) << c.what;
    }
    // Without HOME the account's home folder stands in.
    ScopedVariable data("XDG_DATA_HOME", nullptr);
    ScopedVariable home("HOME", nullptr);
    // The account's home differs between machines, so only the shape of the result is checked: an
    // absolute path that contains /.local/share.
    const std::string fallback = baseFolder("XDG_DATA_HOME", ".local/share");
    // Searching backwards from position 0 can match only at the start, so the result is 0 for a
    // leading slash and npos otherwise.
    EXPECT_EQ(fallback.rfind('/', 0), 0u) << fallback;
    EXPECT_NE(fallback.find("/.local/share"), std::string::npos) << fallback;
}

TEST(UserFoldersTest, AnExecutableBesideInstalledDataRunsInstalledAndOneInTheBuildTreeDoesNot) {
    TempFolder prefix;
    std::filesystem::create_directories(prefix.file("bin"));
    std::filesystem::create_directories(prefix.file("share/games/baycourier/data/levels"));
    ScopedVariable data("XDG_DATA_HOME", "/players/data");
    ScopedVariable config("XDG_CONFIG_HOME", "/players/config");

    const GameFolders installed = findGameFolders(prefix.file("bin"), "../share/games/baycourier");
    EXPECT_TRUE(installed.installed);
    // The comparison is textual, so the expected path is canonical too: "bin" joined with
    // "../share/games/baycourier" must come out without the ".." step and with symbolic links
    // resolved.
    EXPECT_EQ(installed.dataRoot, std::filesystem::canonical(prefix.file("share/games/baycourier")).string());
    EXPECT_EQ(installed.userData, "/players/data/baycourier");
    EXPECT_EQ(installed.userConfig, "/players/config/baycourier");

    // The build tree has its data in run/, which is no installed layout.
    TempFolder tree;
    std::filesystem::create_directories(tree.file("build/run/data"));
    // From build, the relative path leads to share/games/baycourier beside it, which this tree
    // does not have. The user folders are still worked out, as the last check on this result
    // shows.
    const GameFolders built = findGameFolders(tree.file("build"), "../share/games/baycourier");
    EXPECT_FALSE(built.installed);
    EXPECT_TRUE(built.dataRoot.empty());
    EXPECT_EQ(built.userConfig, "/players/config/baycourier");

    // A file named data is no data folder.
    TempFolder other;
    std::filesystem::create_directories(other.file("bin"));
    other.write("share/games/baycourier/data", "not a folder");
    EXPECT_FALSE(findGameFolders(other.file("bin"), "../share/games/baycourier").installed);
    // An empty executable folder must also count as not installed.
    EXPECT_FALSE(findGameFolders("", "../share/games/baycourier").installed);
}

TEST(UserFoldersTest, MakeFoldersCreatesEveryMissingParent) {
    TempFolder folder;
    const std::string deep = folder.file("a/b/c/data/levels");
    EXPECT_TRUE(createFolders(deep));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_TRUE(createFolders(deep)) << "an existing folder is fine";
    folder.write("file", "x");
    // The path exists but is a regular file, so unlike the existing folder above it must fail.
    EXPECT_FALSE(createFolders(folder.file("file")));
    EXPECT_FALSE(createFolders(folder.file("file/below")));
    EXPECT_FALSE(createFolders(""));
}

TEST(UserFoldersTest, TheRunningExecutablesFolderIsKnown) {
    const std::string folder = executableFolder();
    // Stops here on an empty result, since the path below would otherwise point into the root
    // folder.
    ASSERT_FALSE(folder.empty());
    // Relies on the test binary's file name; renaming the build target means changing this string.
    EXPECT_TRUE(std::filesystem::exists(folder + "/platform_user_folders_test"));
}

}  // namespace
