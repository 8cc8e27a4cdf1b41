// Text encoding: the Windows-1250 bytes of game texts mapped to the code points of their glyphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The highest code point a game text can produce (U+017E, the small z with caron); fonts hold
// glyphs for every code point from 0 up to and including it.
constexpr int highestTextCodePoint = 0x17E;

// The most bytes of one text that are drawn; a longer text is cut here.
constexpr int longestDrawnText = 255;

// The code point drawn for one byte: the 18 Czech letters that Windows-1250 places outside
// Latin-1 map to their Unicode code points, every other byte to the code point of its value
// (right for the letters both encodings share, such as the acute vowels).
std::uint16_t textCodePoint(unsigned char byte);

// The Unicode character that Windows-1250 assigns to byte; -1 for the five bytes the code page
// leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98). Bytes below 0x80 are ASCII.
int windows1250Character(unsigned char byte);

// Whether the renderer draws byte as the character Windows-1250 gives it: true for the printable
// ASCII characters, the letters shared with Latin-1 and the mapped Czech letters; false for
// control characters, undefined bytes and the letters the mapping leaves at their byte's value
// (such as 0xA5, an A with ogonek, drawn as the yen sign). Whether the font has that glyph is
// the font's business.
bool drawsWindows1250Character(unsigned char byte);

// Decodes the UTF-8 character starting at text[at] into code and moves at past it. False, with at
// unchanged, on a malformed sequence: a stray continuation byte, a cut sequence, an overlong form,
// a surrogate or a value beyond U+10FFFF.
bool decodeUtf8(const std::string& text, std::size_t& at, std::uint32_t& code);

// Maps text, up to its terminator and at most longestDrawnText bytes, into codes, which holds
// longestDrawnText entries. Returns the number of codes written.
int mapTextToCodePoints(const char* text, std::uint16_t* codes);
