// Tests for the text encoding: Windows-1250 bytes to the code points the fonts draw.
#include "resources/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "support/windows1250.h"

namespace {

TEST(TextEncodingTest, CzechLettersMapToTheirCodePointsAndOtherBytesToThemselves) {
    struct Case {
        unsigned char byte;
        int codePoint;
    };
    const Case cases[] = {
        {248, 0x159},  // ř
        {233, 0xE9},   // é, shared with Latin-1
        {150, 0x96},   // not a Czech letter: the code point of its value, whatever the font has there
        {138, 0x160}, {142, 0x17D}, {158, 0x17E}, {200, 0x10C}, {217, 0x16E}, {249, 0x16F},
        {'A', 'A'},   {'\n', '\n'}, {0, 0},      {255, 255},
    };
    for (const Case& c : cases) EXPECT_EQ(textCodePoint(c.byte), c.codePoint) << "byte " << int(c.byte);
}

// The Czech alphabet, as Windows-1250 writes it, comes out as the letters the converter reads.
TEST(TextEncodingTest, EveryCzechLetterDrawsTheLetterWindows1250Means) {
    const std::string czech =
        "\xC1\xC8\xCF\xC9\xCC\xCD\xD2\xD3\xD8\x8A\x8D\xDA\xD9\xDD\x8E"
        "\xE1\xE8\xEF\xE9\xEC\xED\xF2\xF3\xF8\x9A\x9D\xFA\xF9\xFD\x9E";
    ASSERT_EQ(windows1250CodePoint(0xF8), 0x159) << "the C library cannot convert Windows-1250";
    for (char ch : czech) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        EXPECT_EQ(textCodePoint(byte), windows1250CodePoint(byte)) << "byte " << int(byte);
        EXPECT_LE(textCodePoint(byte), highestTextCodePoint);
    }
}

TEST(TextEncodingTest, MappingStopsAtTheTerminatorOrAfter255Bytes) {
    struct Case {
        std::string text;
        int codes;
    };
    const Case cases[] = {
        {"", 0}, {"Mise nespln\xECna", 14}, {std::string(255, 'x'), 255}, {std::string(256, 'x'), 255},
        {std::string(1000, 'x'), 255},
    };
    for (const Case& c : cases) {
        // One slot more than the mapping may fill, so a write past its end shows.
        std::uint16_t codes[longestDrawnText + 1];
        codes[longestDrawnText] = 0xBEEF;
        EXPECT_EQ(mapTextToCodePoints(c.text.c_str(), codes), c.codes) << c.text.size() << " bytes";
        EXPECT_EQ(codes[longestDrawnText], 0xBEEF);
    }
    std::uint16_t codes[longestDrawnText];
    ASSERT_EQ(mapTextToCodePoints("a\xF8\n", codes), 3);
    EXPECT_EQ(codes[0], 'a');
    EXPECT_EQ(codes[1], 0x159);
    EXPECT_EQ(codes[2], '\n');
}

}  // namespace
