// Content generator, missions: UTF-8 mission sources turned into the game's Windows-1250 text files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace missionEncoding {

// The Unicode character of each Windows-1250 byte from 0x80 to 0xFF; 0 where the code page has none.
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

// The bytes whose letters the game's text renderer maps to their own Unicode glyphs; every other
// byte is drawn as the glyph of the code point equal to its value.
inline bool rendererMapsByte(unsigned char byte) {
    switch (byte) {
        case 138: case 141: case 142: case 154: case 157: case 158:
        case 200: case 204: case 207: case 210: case 216: case 217:
        case 232: case 236: case 239: case 242: case 248: case 249:
            return true;
        default:
            return false;
    }
}

// The Windows-1250 byte of a character the game can show, or a reason why it cannot.
// Printable ASCII passes; control characters (a tab, say) would be drawn as odd glyphs.
inline bool encodeCharacter(std::uint32_t code, unsigned char& byte, std::string& why) {
    if (code >= 0x20 && code < 0x7F) {
        byte = static_cast<unsigned char>(code);
        return true;
    }
    if (code < 0x80) {
        why = "a control character";
        return false;
    }
    for (int i = 0; i < 128; ++i) {
        if (upperHalf[i] != code) continue;
        byte = static_cast<unsigned char>(0x80 + i);
        if (code == byte || rendererMapsByte(byte)) return true;
        why = "in Windows-1250, but the game's text renderer would draw another glyph for it";
        return false;
    }
    why = "not in Windows-1250";
    return false;
}

// Decodes one UTF-8 character starting at text[at]; advances at. False on a malformed sequence.
inline bool decodeUtf8(const std::string& text, std::size_t& at, std::uint32_t& code) {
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

// Converts a whole UTF-8 source into Windows-1250 lines ended by a line feed, as the game reads
// them on every platform: a byte-order mark is dropped, a carriage return before a line feed is
// dropped, and the last line gets its line feed. On a character the game cannot show, returns
// false with "source:line: ..." in error.
inline bool convertMissionText(const std::string& utf8, const std::string& source, std::string& out,
                               std::string& error) {
    out.clear();
    std::size_t at = 0;
    if (utf8.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;
    int line = 1;
    bool lineOpen = false;
    while (at < utf8.size()) {
        const std::size_t start = at;
        std::uint32_t code = 0;
        if (!decodeUtf8(utf8, at, code)) {
            error = source + ":" + std::to_string(line) + ": malformed UTF-8 at byte " + std::to_string(start);
            return false;
        }
        if (code == '\n') {
            out += '\n';
            ++line;
            lineOpen = false;
            continue;
        }
        if (code == '\r' && at < utf8.size() && utf8[at] == '\n') continue;
        unsigned char byte = 0;
        std::string why;
        if (!encodeCharacter(code, byte, why)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
            error = source + ":" + std::to_string(line) + ": character " + hex + " is " + why;
            return false;
        }
        out += static_cast<char>(byte);
        lineOpen = true;
    }
    if (lineOpen) out += '\n';
    return true;
}

}  // namespace missionEncoding
