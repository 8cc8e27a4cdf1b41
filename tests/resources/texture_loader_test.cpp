// Tests for decoding the BMP subset: texel conversion, the colour key, row order and rejected files.
#include "resources/texture_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>

#include "common/diagnostic_log.h"
#include "resources/bmp_file.h"
#include "support/irregular_paths.h"
#include "support/temp_folder.h"

// Every allocation of this test program goes through here, so a test can see the largest single
// request a load makes.
namespace {
std::atomic<size_t> largestAllocation{0};
}  // namespace

// GCC takes the free of an inlined new for a mismatch, though both ends are these replacements.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    size_t largest = largestAllocation.load();
    while (size > largest && !largestAllocation.compare_exchange_weak(largest, size)) {
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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

// The same with the information header's compression field set.
std::string compressedBitmapBytes(std::uint32_t compression, const std::string& pixels) {
    std::string bytes = bitmapBytes(4, 1, 24, pixels);
    std::memcpy(&bytes[30], &compression, 4);
    return bytes;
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
    EXPECT_TRUE(image.hasColourKey);

    // Without the magenta texel nothing is keyed, the almost magenta one included, and a decode
    // into an image that held a keyed picture says so.
    const std::string unkeyed = folder.write("three.bmp", bitmapBytes(3, 1, 24, pixels.substr(3) + std::string(3, '\0')));
    ASSERT_TRUE(decodeBitmap(unkeyed.c_str(), image));
    EXPECT_FALSE(image.hasColourKey);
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
        {"run-length compressed", compressedBitmapBytes(1, twelve)},
        {"bit fields", compressedBitmapBytes(3, twelve)},
        {"JPEG inside", compressedBitmapBytes(4, twelve + twelve)},
    };
    for (const Case& c : cases) {
        const std::string path = folder.write("bad.bmp", c.bytes);
        BitmapImage image;
        EXPECT_FALSE(decodeBitmap(path.c_str(), image)) << c.name;
    }
    BitmapImage image;
    EXPECT_FALSE(decodeBitmap(folder.file("missing.bmp").c_str(), image));
}

// A BMP as drawing tools write it: a file header, an information header of the given size (its
// first 40 bytes as usual), a gap up to the pixel offset, then rows padded to 4 bytes with 0xEE
// so that padding read as pixels would show.
std::string toolBitmap(int width, int height, std::uint32_t infoSize, std::uint32_t offset, const std::string& packed,
                       bool padLastRow = true) {
    std::string bytes = bitmapBytes(width, height, 24, "");
    std::memcpy(&bytes[10], &offset, 4);
    std::memcpy(&bytes[14], &infoSize, 4);
    bytes.resize(14 + infoSize, '\x11');
    bytes.resize(offset, '\x22');
    const size_t rowBytes = size_t(width) * 3, stride = (rowBytes + 3) / 4 * 4;
    for (int row = 0; row < height; ++row) {
        bytes += packed.substr(row * rowBytes, rowBytes);
        if (padLastRow || row + 1 < height) bytes += std::string(stride - rowBytes, '\xEE');
    }
    return bytes;
}

// The RGBA texels the loader makes of packed blue, green, red bytes without a colour key.
std::vector<std::uint8_t> texelsOf(const std::string& packed) {
    std::vector<std::uint8_t> rgba;
    for (size_t i = 0; i < packed.size(); i += 3)
        rgba.insert(rgba.end(), {std::uint8_t(packed[i + 2]), std::uint8_t(packed[i + 1]), std::uint8_t(packed[i]), 0});
    return rgba;
}

TEST(TextureLoaderTest, ReadsPixelsFromTheHeaderOffsetAndSkipsRowPadding) {
    TempFolder folder;
    // Three pixels per row (nine bytes, padded to twelve) and four pixels per row (no padding).
    std::string three, four;
    for (int i = 0; i < 3 * 2 * 3; ++i) three += char(10 + i);
    for (int i = 0; i < 4 * 2 * 3; ++i) four += char(100 + i);
    struct Case {
        const char* name;
        std::string bytes;
        int width;
        const std::string* packed;
    };
    const Case cases[] = {
        {"40-byte header, packed rows", toolBitmap(4, 2, 40, 54, four), 4, &four},
        {"40-byte header, padded rows", toolBitmap(3, 2, 40, 54, three), 3, &three},
        {"124-byte header, pixels at 138", toolBitmap(4, 2, 124, 138, four), 4, &four},
        {"124-byte header, padded rows", toolBitmap(3, 2, 124, 138, three), 3, &three},
        {"a gap before the pixels", toolBitmap(3, 2, 40, 70, three), 3, &three},
        {"last row without its padding", toolBitmap(3, 2, 40, 54, three, false), 3, &three},
        // No file puts its pixels inside the header; such files were always read from byte 54.
        {"offset inside the header", toolBitmap(4, 2, 40, 54, four).replace(10, 4, std::string(4, '\0')), 4, &four},
    };
    for (const Case& c : cases) {
        const std::string path = folder.write("tool.bmp", c.bytes);
        BitmapImage image;
        ASSERT_TRUE(decodeBitmap(path.c_str(), image)) << c.name;
        EXPECT_EQ(image.width, c.width) << c.name;
        EXPECT_EQ(image.height, 2) << c.name;
        EXPECT_EQ(image.rgba, texelsOf(*c.packed)) << c.name;
    }
}

TEST(TextureLoaderTest, WrittenPicturesOfEveryWidthReadBackUnchanged) {
    TempFolder folder;
    for (int width = 1; width <= 5; ++width) {
        std::string packed;
        for (int i = 0; i < width * 3 * 3; ++i) packed += char(i * 7 + width);
        const std::string path = folder.file("w.bmp");
        ASSERT_TRUE(writeBitmap(path, width, 3, std::vector<std::uint8_t>(packed.begin(), packed.end())));
        BitmapImage image;
        ASSERT_TRUE(decodeBitmap(path.c_str(), image)) << width;
        EXPECT_EQ(image.rgba, texelsOf(packed)) << width;
    }
}

TEST(TextureLoaderTest, PicturesThatImageMagickWritesLoadUnchanged) {
    TempFolder folder;
    // Five pixels per row: fifteen bytes, padded to sixteen in every BMP variant.
    std::string packed;
    for (int i = 0; i < 5 * 3 * 3; ++i) packed += char(i * 5 + 3);
    const std::string original = folder.file("original.bmp");
    ASSERT_TRUE(writeBitmap(original, 5, 3, std::vector<std::uint8_t>(packed.begin(), packed.end())));
    struct Case {
        const char* name;
        const char* format;  // ImageMagick's output format prefix
    };
    // The default writes the 124-byte information header (pixels at byte 138), BMP3 the 40-byte one.
    const Case cases[] = {{"ImageMagick's default", ""}, {"BMP3", "BMP3:"}};
    for (const Case& c : cases) {
        const std::string converted = folder.file("converted.bmp");
        const std::string command =
            "convert '" + original + "' -type TrueColor '" + c.format + converted + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << c.name;
        BitmapImage image;
        ASSERT_TRUE(decodeBitmap(converted.c_str(), image)) << c.name;
        EXPECT_EQ(image.width, 5) << c.name;
        EXPECT_EQ(image.height, 3) << c.name;
        EXPECT_EQ(image.rgba, texelsOf(packed)) << c.name;
    }
}

TEST(TextureLoaderTest, ChecksTheClaimedSizeAgainstTheFileBeforeAllocating) {
    TempFolder folder;
    std::string three;
    for (int i = 0; i < 3 * 2 * 3; ++i) three += char(10 + i);
    const std::string padded = toolBitmap(3, 2, 40, 54, three);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        // 4096 x 5461 x 3 bytes is just under the 64 MiB bound, so only the file size refuses it.
        {"54 bytes claiming 4096 x 5461", bitmapBytes(4096, 5461, 24, "")},
        {"cut inside the first row's padding", padded.substr(0, 54 + 10)},
        {"offset past the end", toolBitmap(4, 1, 40, 54, std::string(12, 'x')).replace(10, 4, "\xFF\xFF\x00\x00")},
    };
    for (const Case& c : cases) {
        const std::string path = folder.write("big.bmp", c.bytes);
        BitmapImage image;
        largestAllocation = 0;
        EXPECT_FALSE(decodeBitmap(path.c_str(), image)) << c.name;
        EXPECT_LT(largestAllocation.load(), size_t(64 * 1024)) << c.name;
    }
}

TEST(TextureLoaderTest, DevicesPipesAndFoldersAreRefusedLikeMissingFiles) {
    TempFolder folder;
    const std::vector<IrregularPath> paths = irregularPaths(folder);
    for (const IrregularPath& special : paths) {
        bool decoded = true;
        EXPECT_TRUE(finishesPromptly([&] {
            BitmapImage image;
            decoded = decodeBitmap(special.path.c_str(), image);
        }, paths)) << special.kind;
        EXPECT_FALSE(decoded) << special.kind;
    }
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TextureLoaderTest, EveryRefusedPictureWritesOneLogLineWithTheReason) {
    TempFolder folder;
    const std::string logPath = folder.file("log.txt");
    diagnosticLog.close();
    diagnosticLog.clear();
    diagnosticLog.open(logPath, std::ios::out | std::ios::trunc);

    const std::string twelve(12, '\x10');
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", folder.file("missing.bmp"), "missing, unreadable or not a regular file"},
        {"folder", irregularPaths(folder)[1].path, "missing, unreadable or not a regular file"},
        {"short header", folder.write("a.bmp", std::string(53, '\0')), "shorter than a BMP header"},
        {"8 bit", folder.write("b.bmp", bitmapBytes(4, 1, 8, twelve)), "not 24 bits per pixel"},
        {"top down", folder.write("c.bmp", bitmapBytes(4, -1, 24, twelve)), "rows stored top down (negative height)"},
        {"zero width", folder.write("d.bmp", bitmapBytes(0, 1, 24, twelve)), "no pixels (width or height not positive)"},
        {"huge", folder.write("e.bmp", bitmapBytes(8192, 4096, 24, twelve)), "larger than 64 MiB of pixels"},
        {"short", folder.write("f.bmp", bitmapBytes(4, 2, 24, twelve)), "file shorter than the pixel data its header claims"},
        // Long enough for its pixels: refused for what it is, not by the accident of its length.
        {"compressed", folder.write("g.bmp", compressedBitmapBytes(1, twelve + twelve)),
         "compressed (a compression other than none)"},
    };
    std::string expected;
    const int slot = nextTextureSlot;
    for (const Case& c : cases) {
        EXPECT_TRUE(loadBitmapTexture(c.path.c_str())) << c.name;
        expected += "Picture " + c.path + " refused: " + c.reason + "\n";
    }
    EXPECT_EQ(nextTextureSlot, slot);
    // A full block refuses even a good file, without touching OpenGL.
    const std::string good = folder.write("good.bmp", bitmapBytes(4, 1, 24, twelve));
    nextTextureSlot = textureSlotCount;
    EXPECT_TRUE(loadBitmapTexture(good.c_str()));
    EXPECT_EQ(nextTextureSlot, textureSlotCount);
    nextTextureSlot = slot;
    expected += "Picture " + good + " refused: all 100 texture slots are filled\n";
    diagnosticLog.close();
    EXPECT_EQ(readText(logPath), expected);
}

}  // namespace
