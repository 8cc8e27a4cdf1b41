// Test support: what Windows-1250 itself says a byte is, by the C library's converter, to check the
// game's own mapping and its texts against.
#pragma once

// The Unicode code point Windows-1250 gives the byte; -1 where the encoding leaves it undefined,
// -2 when the C library has no converter for it.
int windows1250CodePoint(unsigned char byte);
