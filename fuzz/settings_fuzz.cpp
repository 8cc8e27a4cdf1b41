// Fuzz target: settings files through the settings reader.
#include <cstdint>

#include "app/settings.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Settings settings = readSettings(writeFuzzInput(data, size));
    fuzzCheck(settings.language == 0 || settings.language == 1, "the language is Czech or English");
    return 0;
}
