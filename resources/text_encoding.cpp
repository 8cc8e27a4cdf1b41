// Text encoding: the Windows-1250 to Unicode table of the Czech letters the fonts draw.
#include "resources/text_encoding.h"

namespace {

struct MappedByte {
    unsigned char byte;
    std::uint16_t codePoint;
};

// The letters of Windows-1250 whose byte is not their Latin-1 code point.
const MappedByte czechLetters[] = {
    {138, 0x160}, {141, 0x164}, {142, 0x17D},  // Š Ť Ž
    {154, 0x161}, {157, 0x165}, {158, 0x17E},  // š ť ž
    {200, 0x10C}, {204, 0x11A}, {207, 0x10E},  // Č Ě Ď
    {210, 0x147}, {216, 0x158}, {217, 0x16E},  // Ň Ř Ů
    {232, 0x10D}, {236, 0x11B}, {239, 0x10F},  // č ě ď
    {242, 0x148}, {248, 0x159}, {249, 0x16F},  // ň ř ů
};

}  // namespace

std::uint16_t textCodePoint(unsigned char byte) {
    for (const MappedByte& letter : czechLetters)
        if (letter.byte == byte) return letter.codePoint;
    return byte;
}

int mapTextToCodePoints(const char* text, std::uint16_t* codes) {
    int count = 0;
    while (count < longestDrawnText && text[count] != '\0') {
        codes[count] = textCodePoint(static_cast<unsigned char>(text[count]));
        ++count;
    }
    return count;
}
