// Fuzz target: mission scripts through the script loader, then the mission played through.
#include <cstdint>

#include "fuzz_input.h"
#include "game/hud.h"
#include "game/mission_queue.h"
#include "game/mission_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = writeFuzzInput(data, size);
    loadMissionScript(path);
    fuzzCheck(missionQueue.timeLeft == missionTimeLimit, "a script from a file gets the full time");
    // Every script line is at least one byte, so a file cannot hold more commands than bytes.
    fuzzCheck(missionQueue.commands.size() <= size, "commands come from the file's lines");
    // Play it as the game does: goals and messages are taken at the front, pier targets by
    // docking at their pier; each step takes one command, so the queue empties.
    std::size_t steps = 0;
    while (!missionQueue.commands.empty()) {
        const int code = missionQueue.commands.front().code;
        fuzzCheck(code == CommandMessage || code == CommandGoal || (code >= 0 && code <= 9),
                  "scripts hold messages, goals and pier targets");
        const std::size_t before = missionQueue.commands.size();
        missionQueue.takeFrontCommand(code);
        fuzzCheck(missionQueue.commands.size() + 1 == before, "the matching code takes the front command");
        ++steps;
    }
    fuzzCheck(messagePanels.size() <= steps, "each taken command makes at most one panel");
    messagePanels.clear();
    return 0;
}
