// Fuzz target: levels files through the mission lookup, and the scripts the lines name.
#include <cstdint>
#include <limits>
#include <string>

#include "common/game_flags.h"
#include "fuzz_input.h"
#include "game/mission_queue.h"
#include "game/mission_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int numbers[] = {0, 1, 2, 3, 9, 10, 1000, -1, std::numeric_limits<int>::max()};
    for (int lang = 0; lang <= 1; ++lang) {
        language = lang;
        writeFuzzFile(levelsFilePath(), data, size);
        for (int number : numbers) {
            const std::string path = missionScriptPath(number);
            fuzzCheck(path.find('\n') == std::string::npos, "a levels line holds no line feed");
            fuzzCheck(path.size() <= size || path == "c", "a levels line comes from the file");
            // A line may name any file, a device or a pipe included: the load must still return.
            loadMissionScript(path);
        }
    }
    language = 0;
    messagePanels.clear();
    return 0;
}
