// Tests for decoding the BMP subset: texel conversion, the colour key, row order and rejected files.
#include "resources/texture_loader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "resources/bmp_file.h"
#include "support/temp_folder.h"

namespace {

// A BMP header with the given fields; the pixel bytes follow it.
std::string bitmapBytes(std::int32_t width, std::int32_t height, int bitCount, const std::string& pixels) {
    std::string header(54, '\0');
    std::memcpy(&header[18], &width, 4);
    std::memcpy(&header[22], &height, 4);
    header[28] = static_cast<char>(bitCount & 0xFF);
    header[29] = static_cast<char>(bitCount >> 8);
    header[0] = 'B';
    header[1] = 'M';
    return header + pixels;
}

TEST(TextureLoaderTest, ConvertsTexelsAndColourKey) {
    TempFolder folder;
    // (blue, green, red): magenta, almost magenta, black, white.
    const std::string pixels("\xFF\x00\xFF" "\xFF\x00\xFE" "\x00\x00\x00" "\xFF\xFF\xFF", 12);
    const std::string path = folder.write("four.bmp", bitmapBytes(4, 1, 24, pixels));
    BitmapImage image;
    ASSERT_TRUE(decodeBitmap(path.c_str(), image));
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 1);
    const std::uint8_t expected[16] = {0, 0, 0, 1, 254, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 0};
    ASSERT_EQ(image.rgba.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(image.rgba[i], expected[i]) << "byte " << i;
}

TEST(TextureLoaderTest, FirstStoredRowIsFirstTextureRow) {
    TempFolder folder;
    // Four pixels per row keeps rows a multiple of four bytes, as the writer expects.
    std::vector<std::uint8_t> bgr(4 * 2 * 3, 0);
    for (int i = 0; i < 4; ++i) bgr[i * 3 + 2] = 200;        // first stored row red
    for (int i = 4; i < 8; ++i) bgr[i * 3 + 0] = 100;        // second stored row blue
    const std::string path = folder.file("rows.bmp");
    ASSERT_TRUE(writeBitmap(path, 4, 2, bgr));
    BitmapImage image;
    ASSERT_TRUE(decodeBitmap(path.c_str(), image));
    EXPECT_EQ(image.rgba[0], 200);
    EXPECT_EQ(image.rgba[2], 0);
    EXPECT_EQ(image.rgba[4 * 4 + 0], 0);
    EXPECT_EQ(image.rgba[4 * 4 + 2], 100);
}

TEST(TextureLoaderTest, RejectsFilesOutsideTheSubset) {
    TempFolder folder;
    const std::string twelve(12, '\x10');
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"short header", std::string(53, '\0')},
        {"8 bit", bitmapBytes(4, 1, 8, twelve)},
        {"32 bit", bitmapBytes(4, 1, 32, twelve + twelve)},
        {"zero width", bitmapBytes(0, 1, 24, twelve)},
        {"negative height", bitmapBytes(4, -1, 24, twelve)},
        {"short pixel data", bitmapBytes(4, 1, 24, twelve.substr(0, 11))},
        {"byte count overflows", bitmapBytes(0x7FFFFFFF, 0x7FFFFFFF, 24, twelve)},
        {"over 64 MiB", bitmapBytes(8192, 4096, 24, twelve)},
    };
    for (const Case& c : cases) {
        const std::string path = folder.write("bad.bmp", c.bytes);
        BitmapImage image;
        EXPECT_FALSE(decodeBitmap(path.c_str(), image)) << c.name;
    }
    BitmapImage image;
    EXPECT_FALSE(decodeBitmap(folder.file("missing.bmp").c_str(), image));
}

}  // namespace
