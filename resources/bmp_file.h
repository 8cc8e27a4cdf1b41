// BMP writing: the 24-bit subset the texture loader reads, used by the tools and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes width x height pixels given as blue, green, red bytes, first stored row first
// (the bottom row of the picture as a viewer shows it), each row padded with zeros to a multiple
// of 4 bytes as the format wants. Returns false when the file cannot be written.
bool writeBitmap(const std::string& path, int width, int height, const std::vector<std::uint8_t>& bgr);
