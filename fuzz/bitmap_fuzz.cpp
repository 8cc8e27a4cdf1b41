// Fuzz target: pictures through the texture loader, BMP decoding and upload into a slot.
#include <cstdint>

#include "fuzz_input.h"
#include "resources/texture_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = writeFuzzInput(data, size);
    nextTextureSlot = 0;
    fuzzCheck(loadBitmapTexture(path), "the texture loader reports success on every path");
    fuzzCheck(nextTextureSlot == 0 || nextTextureSlot == 1, "a load fills at most one slot");
    return 0;
}
