// Tests for the pictures the README shows: each is kept in docs/screenshots/, so that the project's
// page shows it, and is an 800 x 600 PNG under 300 KB.
// GCC 12 warns that std::regex's internals may be used uninitialised when the sanitizers are on;
// the warning comes from the library's own code, not from this file's.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>

#include "support/source_tree.h"

namespace {

constexpr std::size_t largestPicture = 300000;

// The width and height from a PNG's header chunk; false when the bytes are no PNG.
bool pngSize(const std::string& bytes, std::uint32_t& width, std::uint32_t& height) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    const auto bigEndian = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    width = bigEndian(16);
    height = bigEndian(20);
    return true;
}

TEST(ReadmePicturesTest, EveryPictureTheReadmeShowsIsAKeptSmallScreenshot) {
    const std::string readme = sourceText("README.md");
    ASSERT_FALSE(readme.empty()) << "no README.md in " << sourceFile("");
    const std::regex picture(R"(!\[[^\]]*\]\(([^)]+)\))");
    int kept = 0;
    for (std::sregex_iterator it(readme.begin(), readme.end(), picture), end; it != end; ++it) {
        const std::string path = (*it)[1];
        SCOPED_TRACE(path);
        // A picture anywhere else (the build tree, say) is a broken image on the project's page.
        EXPECT_EQ(path.compare(0, 17, "docs/screenshots/"), 0) << "a picture outside docs/screenshots/";
        const std::string bytes = sourceText(path);
        ASSERT_FALSE(bytes.empty()) << "missing";
        std::uint32_t width = 0, height = 0;
        ASSERT_TRUE(pngSize(bytes, width, height)) << "not a PNG";
        EXPECT_EQ(width, 800u);
        EXPECT_EQ(height, 600u);
        EXPECT_LT(bytes.size(), largestPicture) << "over 300 KB";
        ++kept;
    }
    EXPECT_GE(kept, 4) << "the menu, the bay, the map and a docking";
}

}  // namespace
