// Tests for opening only regular files: devices, pipes and folders are refused without waiting.
#include "common/regular_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/irregular_paths.h"
#include "support/temp_folder.h"

namespace {

TEST(RegularFileTest, OpensRegularFilesAndLinksToThem) {
    TempFolder folder;
    const std::string file = folder.write("a.txt", "abc");
    const std::string link = folder.file("link.txt");
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    for (const std::string& path : {file, link}) {
        EXPECT_TRUE(isRegularFile(path.c_str())) << path;
        std::FILE* opened = openRegularFile(path.c_str());
        ASSERT_NE(opened, nullptr) << path;
        char bytes[4] = {};
        EXPECT_EQ(std::fread(bytes, 1, 4, opened), 3u);
        EXPECT_STREQ(bytes, "abc");
        std::fclose(opened);
    }
    EXPECT_FALSE(isRegularFile(folder.file("missing").c_str()));
    EXPECT_EQ(openRegularFile(folder.file("missing").c_str()), nullptr);
    EXPECT_FALSE(isRegularFile(nullptr));
    EXPECT_EQ(openRegularFile(nullptr), nullptr);
}

TEST(RegularFileTest, RefusesDevicesPipesAndFoldersWithoutWaiting) {
    TempFolder folder;
    const std::vector<IrregularPath> paths = irregularPaths(folder);
    for (const IrregularPath& special : paths) {
        EXPECT_FALSE(isRegularFile(special.path.c_str())) << special.kind;
        std::FILE* opened = nullptr;
        EXPECT_TRUE(finishesPromptly([&] { opened = openRegularFile(special.path.c_str()); }, paths)) << special.kind;
        EXPECT_EQ(opened, nullptr) << special.kind;
        if (opened) std::fclose(opened);
    }
}

}  // namespace
