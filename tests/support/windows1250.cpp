// Test support: one Windows-1250 byte converted to its code point with iconv.
#include "support/windows1250.h"

#include <iconv.h>

#include <cstddef>

int windows1250CodePoint(unsigned char byte) {
    // The LE form writes no byte order mark, so a converted character fills exactly the four bytes
    // of out.
    iconv_t converter = iconv_open("UTF-32LE", "CP1250");
    if (converter == reinterpret_cast<iconv_t>(-1)) return -2;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {0, 0, 0, 0};
    char* inAt = in;
    char* outAt = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = 4;
    const std::size_t result = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1) || outLeft != 0) return -1;
    // The lowest byte comes first: 0x8A converts to 60 01 00 00, which gives 0x60 | 0x01 << 8 =
    // 0x160.
    return out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24;
}
