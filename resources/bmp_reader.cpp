// BMP reading: the header checks and the row reading shared by the texture loader and the terrain.
#include "resources/bmp_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>

#include "common/data_files.h"

namespace {

constexpr int headerSize = 54;

std::uint32_t readUint32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

const char* openBitmap(const char* path, BitmapFile& bitmap) {
    bitmap = BitmapFile();
    int descriptor = -1;
    if (openDataFile("Picture", path, -1, descriptor).done()) {
        bitmap.file.reset(fdopen(descriptor, "rb"));
        if (!bitmap.file) close(descriptor);
    }
    if (!bitmap.file) return "missing, unreadable or not a regular file";

    unsigned char header[headerSize];
    if (std::fread(header, 1, headerSize, bitmap.file.get()) != headerSize) return "shorter than a BMP header";
    const int bitCount = header[28] | header[29] << 8;
    if (bitCount != 24) return "not 24 bits per pixel";
    // The rows are read as plain pixels; a compressed file's bytes are something else.
    if (readUint32(header + 30) != 0) return "compressed (a compression other than none)";
    const std::int32_t width = static_cast<std::int32_t>(readUint32(header + 18));
    const std::int32_t height = static_cast<std::int32_t>(readUint32(header + 22));
    if (height < 0) return "rows stored top down (negative height)";
    if (width <= 0 || height == 0) return "no pixels (width or height not positive)";
    // Dividing first keeps the byte count from overflowing for huge header values.
    if (width > maxBitmapPixelBytes / 3 / height) return "larger than 64 MiB of pixels";
    // An offset inside the header cannot be meant; such files have always been read from the
    // end of the 54-byte header, and still are.
    long long pixelOffset = readUint32(header + 10);
    if (pixelOffset < headerSize) pixelOffset = headerSize;

    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixelOffset = pixelOffset;
    bitmap.rowStride = (3LL * width + 3) / 4 * 4;
    return nullptr;
}

const char* readBitmapPixels(BitmapFile& bitmap, std::vector<std::uint8_t>& bgr) {
    const size_t rowBytes = size_t(bitmap.width) * 3;
    const size_t stride = size_t(bitmap.rowStride);
    // The last row may end without its padding, so the block read ends with the last pixel.
    const size_t blockBytes = stride * (size_t(bitmap.height) - 1) + rowBytes;
    // A header can claim far more pixels than the file holds; nothing is allocated for them then.
    struct stat info;
    if (fstat(fileno(bitmap.file.get()), &info) != 0 || info.st_size < bitmap.pixelOffset ||
        size_t(info.st_size - bitmap.pixelOffset) < blockBytes) {
        bgr.clear();
        return "file shorter than the pixel data its header claims";
    }
    try {
        bgr.resize(blockBytes);
    } catch (const std::bad_alloc&) {
        bgr.clear();
        return "not enough memory for the pixels";
    }
    if (std::fseek(bitmap.file.get(), long(bitmap.pixelOffset), SEEK_SET) != 0 ||
        std::fread(bgr.data(), 1, blockBytes, bitmap.file.get()) != blockBytes) {
        bgr.clear();
        return "file shorter than the pixel data its header claims";
    }
    // Rows move down over the padding of the rows before them; a packed file needs no move.
    if (stride != rowBytes) {
        for (size_t row = 1; row < size_t(bitmap.height); ++row)
            std::memmove(&bgr[row * rowBytes], &bgr[row * stride], rowBytes);
        bgr.resize(rowBytes * size_t(bitmap.height));
    }
    return nullptr;
}
