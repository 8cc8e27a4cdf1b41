// Text encoding: the Windows-1250 bytes of game texts mapped to the code points of their glyphs.
#pragma once

#include <cstdint>

// The highest code point a game text can produce (U+017E, the small z with caron); fonts hold
// glyphs for every code point from 0 up to and including it.
constexpr int highestTextCodePoint = 0x17E;

// The most bytes of one text that are drawn; a longer text is cut here.
constexpr int longestDrawnText = 255;

// The code point drawn for one byte: the 18 Czech letters that Windows-1250 places outside
// Latin-1 map to their Unicode code points, every other byte to the code point of its value
// (right for the letters both encodings share, such as the acute vowels).
std::uint16_t textCodePoint(unsigned char byte);

// Maps text, up to its terminator and at most longestDrawnText bytes, into codes, which holds
// longestDrawnText entries. Returns the number of codes written.
int mapTextToCodePoints(const char* text, std::uint16_t* codes);
