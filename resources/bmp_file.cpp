// BMP writing: a plain 54-byte header followed by the pixel rows, each padded to 4 bytes.
#include "resources/bmp_file.h"

#include <algorithm>
#include <cstdio>

namespace {
// Shifts out the lowest byte first, so the result does not depend on the machine's own byte order:
// 54 in 4 bytes becomes 54, 0, 0, 0.
void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
}  // namespace

bool writeBitmap(const std::string& path, int width, int height, const std::vector<std::uint8_t>& bgr) {
    const size_t rowBytes = size_t(width) * 3;
    // Rounds up to a multiple of 4: width 3 has 9 bytes a row and a stride of 12, width 4 has 12
    // and stays at 12.
    const size_t stride = (rowBytes + 3) / 4 * 4;
    // Counted from the data, while the header takes height as given; bgr must hold width * height
    // * 3 bytes for the two to agree. Width 0 gives no rows instead of a division by zero.
    const size_t rows = rowBytes ? bgr.size() / rowBytes : 0;
    std::vector<std::uint8_t> padded;
    const std::vector<std::uint8_t>* pixels = &bgr;
    if (stride != rowBytes) {
        padded.assign(stride * rows, 0);
        for (size_t row = 0; row < rows; ++row)
            std::copy(bgr.begin() + row * rowBytes, bgr.begin() + (row + 1) * rowBytes, padded.begin() + row * stride);
        pixels = &padded;
    }
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(pixels->size());
    std::vector<std::uint8_t> header;
    header.push_back('B');
    header.push_back('M');
    putLittleEndian(header, 54 + pixelBytes, 4);
    putLittleEndian(header, 0, 4);
    // The pixels start behind the 14-byte file header and the 40-byte information header.
    putLittleEndian(header, 54, 4);
    putLittleEndian(header, 40, 4);
    putLittleEndian(header, static_cast<std::uint32_t>(width), 4);
    putLittleEndian(header, static_cast<std::uint32_t>(height), 4);
    putLittleEndian(header, 1, 2);
    putLittleEndian(header, 24, 2);
    putLittleEndian(header, 0, 4);
    putLittleEndian(header, pixelBytes, 4);
    putLittleEndian(header, 2835, 4);
    putLittleEndian(header, 2835, 4);
    putLittleEndian(header, 0, 4);
    putLittleEndian(header, 0, 4);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
              std::fwrite(pixels->data(), 1, pixels->size(), file) == pixels->size();
    // Closing flushes buffered bytes, so a full disk may show only here. fclose stands first in
    // the condition so that the file is closed even after a failed write.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
