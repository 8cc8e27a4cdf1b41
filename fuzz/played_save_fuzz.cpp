// Fuzz target: a saved game loaded into the real game after its whole startup (the generated
// data, OpenGL stood in for), then game frames played with the map (Tab) held.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz_input.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "common/input_state.h"
#include "game/game_flow.h"
#include "game/mission_queue.h"
#include "game/mission_start.h"
#include "game/saved_game.h"
#include "game/startup.h"
#include "physics/boat.h"
#include "platform/message_box.h"
#include "platform/virtual_keys.h"

// The startup asks the window layer for a current context and the multitexture entry points;
// here they stand in for a driver, as the OpenGL stubs do.
extern "C" {
void* SDL_GL_GetCurrentContext(void) {
    static int context;
    return &context;
}
int SDL_GL_ExtensionSupported(const char*) { return 1; }
static void standInTextureUnit(unsigned) {}
void* SDL_GL_GetProcAddress(const char*) { return reinterpret_cast<void*>(&standInTextureUnit); }
}

namespace {

namespace fs = std::filesystem;

// The generated data, seen from the fuzzer's folder through links, with data/levels a folder of
// its own, so the saved game written there is the fuzzer's and never the build's.
bool mirrorGeneratedData() {
    std::error_code error;
    const fs::path source = GAME_DATA;
    if (!fs::is_directory(source / "levels", error)) return false;
    fs::create_directories("data/levels", error);
    for (const auto& entry : fs::directory_iterator(source, error))
        if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), fs::path("data") / entry.path().filename(), error);
    for (const auto& entry : fs::directory_iterator(source / "levels", error))
        if (entry.path().filename() != "save.dat")
            fs::create_symlink(entry.path(), fs::path("data/levels") / entry.path().filename(), error);
    return true;
}

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = [] {
        fuzzFolder();
        // No sound device: the samples are only measured.
        setenv("ALSOFT_DRIVERS", "null", 1);
        answerMessageBoxesAutomatically(IDYES);
        return mirrorGeneratedData() && runStartup();
    }();
    fuzzCheck(started, "the startup runs with the generated data");

    writeFuzzFile(savedGamePath, data, size);
    const int number = readSavedMissionNumber();
    gameFlow.menuState = MainMenu;
    const bool loaded = loadSavedGame();
    fuzzCheck(loaded == (number != 0), "Load game resumes exactly the saved games there are");
    if (loaded) {
        fuzzCheck(finite(playerBoat.position) && finite(playerBoat.orientation), "a loaded pose is finite");
        for (int frame = 0; frame < 4; ++frame) {
            std::memset(keyState, 0, sizeof keyState);
            keyState[VK_TAB] = true;
            keyState[int('W')] = frame > 0;
            frameTime = 0.03;
            gameFlow.runFrame();
            fuzzCheck(finite(playerBoat.position) && finite(playerBoat.orientation), "the boat's pose stays finite");
        }
    }
    // Back to the menu for the next input, with nothing of this game left waiting.
    std::memset(keyState, 0, sizeof keyState);
    inGame = false;
    missionQueue.commands.clear();
    messagePanels.clear();
    gameFlow.menuState = MainMenu;
    return 0;
}
