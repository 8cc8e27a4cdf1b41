// Text encoding: the Windows-1250 code page and the table of the Czech letters the fonts draw.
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

// The characters of the bytes 0x80 to 0xFF; 0 where the code page has none.
const std::uint16_t upperHalf[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

}  // namespace

std::uint16_t textCodePoint(unsigned char byte) {
    for (const MappedByte& letter : czechLetters)
        if (letter.byte == byte) return letter.codePoint;
    return byte;
}

int windows1250Character(unsigned char byte) {
    if (byte < 0x80) return byte;
    const std::uint16_t character = upperHalf[byte - 0x80];
    return character == 0 ? -1 : character;
}

bool drawsWindows1250Character(unsigned char byte) {
    const int character = windows1250Character(byte);
    // C0 controls, DEL and C1 controls have no glyph to show.
    if (character < 0x20 || character == 0x7F || (character >= 0x80 && character < 0xA0)) return false;
    return textCodePoint(byte) == character;
}

bool decodeUtf8(const std::string& text, std::size_t& at, std::uint32_t& code) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    if (lead < 0x80) {
        code = lead;
        length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
        code = lead & 0x1F;
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        code = lead & 0x0F;
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        code = lead & 0x07;
        length = 4;
    } else {
        return false;
    }
    if (at + length > text.size()) return false;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return false;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    static const std::uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    at += length;
    return true;
}

int mapTextToCodePoints(const char* text, std::uint16_t* codes) {
    int count = 0;
    while (count < longestDrawnText && text[count] != '\0') {
        codes[count] = textCodePoint(static_cast<unsigned char>(text[count]));
        ++count;
    }
    return count;
}
