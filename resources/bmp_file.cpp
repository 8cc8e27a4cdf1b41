// BMP writing: a plain 54-byte header followed by the packed pixel rows.
#include "resources/bmp_file.h"

#include <cstdio>

namespace {
void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
}  // namespace

bool writeBitmap(const std::string& path, int width, int height, const std::vector<std::uint8_t>& bgr) {
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(bgr.size());
    std::vector<std::uint8_t> header;
    header.push_back('B');
    header.push_back('M');
    putLittleEndian(header, 54 + pixelBytes, 4);
    putLittleEndian(header, 0, 4);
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
              std::fwrite(bgr.data(), 1, bgr.size(), file) == bgr.size();
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
