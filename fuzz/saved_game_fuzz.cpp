// Fuzz target: saved games through the menu's Load game and the New game confirmation's check.
#include <cmath>
#include <cstdint>

#include "fuzz_input.h"
#include "game/mission_queue.h"
#include "game/mission_start.h"
#include "game/saved_game.h"
#include "physics/boat.h"

// Feeds each input to the game as its saved-game file and checks that the separate readers and the
// loader agree on it. The number is read first, then the whole record, and loading comes last
// because it changes the live mission queue. Panels are cleared at the end so none pile up from
// one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so the level list and script are written only
    // before the first input.
    static const bool levelsReady = [] {
        static const char levels[] = "tutorial\nmission1.dat\nmission2.dat\ncredits\n";
        static const char mission[] = "G\nGoal\n\n*\nHello\n\nM   2\nDocked\n";
        writeFuzzFile("data/levels/levels_czech.dat", reinterpret_cast<const std::uint8_t*>(levels),
                      sizeof levels - 1);
        writeFuzzFile("mission1.dat", reinterpret_cast<const std::uint8_t*>(mission), sizeof mission - 1);
        return true;
    }();
    (void)levelsReady;
    writeFuzzFile(savedGamePath, data, size);
    const int number = readSavedMissionNumber();
    SavedGame saved;
    const bool present = readSavedGame(saved);
    // The number is compared only when a game was read.
    fuzzCheck(saved.missionNumber == number || !present, "both readers see the same mission number");
    fuzzCheck(present == (number != 0), "a saved game is there exactly when its number is not 0");
    playerBoat.position = Vector3(4270, 5, 1080);
    fuzzCheck(loadSavedGame() == present, "Load game resumes exactly the saved games there are");
    if (present) fuzzCheck(missionQueue.missionNumber == number, "Load game resumes the saved mission");
    messagePanels.clear();
    return 0;
}
