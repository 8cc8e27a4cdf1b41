// Content generator, missions: UTF-8 mission sources turned into the game's Windows-1250 text files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "resources/text_encoding.h"

namespace missionEncoding {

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
    for (int i = 0x80; i < 0x100; ++i) {
        const unsigned char candidate = static_cast<unsigned char>(i);
        if (windows1250Character(candidate) != static_cast<int>(code)) continue;
        byte = candidate;
        if (drawsWindows1250Character(byte)) return true;
        why = "in Windows-1250, but the game's text renderer would draw another glyph for it";
        return false;
    }
    why = "not in Windows-1250";
    return false;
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
