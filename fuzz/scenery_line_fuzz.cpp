// Fuzz target: single lines through the scenery file's line parser.
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "resources/scenery_file.h"

// Parses the raw input as one scenery line and checks the resulting path only when the parser
// accepts it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    SceneryLine placement;
    if (parseSceneryLine(line, placement)) {
        fuzzCheck(placement.path.find('\\') == std::string::npos, "backslashes become forward slashes");
        // Strictly shorter, so accepting an empty line would fail here.
        fuzzCheck(placement.path.size() < line.size(), "the path lies inside the line");
    }
    return 0;
}
