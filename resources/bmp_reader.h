// BMP reading: the 24-bit subset that pictures and the heightmap are stored in.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

// An opened BMP file whose header has been checked: a 54-byte header (a 40-byte or larger
// information header), 24 bits per pixel, no compression, a positive width and a positive height (rows stored
// bottom up). An offset that points into the 54-byte header counts as pointing just behind it.
struct BitmapFile {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file;
    int width = 0;
    int height = 0;
    long long pixelOffset = 0;  // where the first stored row starts
    long long rowStride = 0;    // width * 3 rounded up to a multiple of 4
};

// A bigger picture than this is no game picture; refusing it also keeps the byte count in range.
constexpr long long maxBitmapPixelBytes = 64LL * 1024 * 1024;

// Opens path (a data name looked up as openDataFile does, the player's file first) and checks
// its header. Returns null when the header is acceptable, or why the file
// is refused: missing, not a regular file (a device or a pipe is refused without reading from
// it), a short header, another bit count, a compression other than none, an empty, top-down or
// over-large picture.
const char* openBitmap(const char* path, BitmapFile& bitmap);

// Reads the pixel data of an opened bitmap as width x height blue, green, red triples, the first
// stored row first, with the row padding removed; the last row may omit its padding. Returns
// null, or why the data cannot be read: the file is shorter than the pixel data its header
// claims (found from the file's size before anything is allocated), or memory ran out.
const char* readBitmapPixels(BitmapFile& bitmap, std::vector<std::uint8_t>& bgr);
