// Fuzz target: settings files through the settings reader, and the switches restored from them.
#include <cstdint>

#include "app/settings.h"
#include "common/game_flags.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = writeFuzzInput(data, size);
    const Settings settings = readSettings(path);
    fuzzCheck(settings.language >= -1 && settings.language <= 1, "the language is Czech, English or none on file");
    // Without a language on file the locale's stands in: the game always plays in one of its two.
    setSettingsPath(path);
    restoreSettings();
    setSettingsPath("");
    fuzzCheck(language == 0 || language == 1, "the game's language is Czech or English");
    return 0;
}
