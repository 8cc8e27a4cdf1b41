// Preview: renders one frame of the real bay from a boat pose and writes it as a BMP picture.
// Usage: preview X Z HEADING OUTPUT.bmp [--no-reflections] [--menu] [--plain] [--hud] [--map] [--start-menu]
//   run in the folder that holds data/; --menu draws the menu boat as behind the start menu;
//   --plain draws every instance, patch and wave on its own from plain client arrays;
//   --hud loads everything as the game's startup does and draws the HUD of a mission just begun,
//   --map that HUD with the map shown (Tab held); --start-menu draws the start menu the game
//   shows after its startup, with the cursor on New game; --docked SCRIPT (with --hud) adds the
//   panel the game shows on docking at the script's first pier target.
#include <GL/gl.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/window.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "common/input_state.h"
#include "game/game_flow.h"
#include "game/menu.h"
#include "game/mission_queue.h"
#include "game/mission_script.h"
#include "game/startup.h"
#include "game/world_setup.h"
#include "models/pool_arrays.h"
#include "physics/boat.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "platform/virtual_keys.h"
#include "resources/bmp_file.h"
#include "resources/texture_loader.h"
#include "world/scene.h"
#include "world/terrain.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: %s X Z HEADING OUTPUT.bmp [--no-reflections] [--menu] [--plain] [--hud] [--map] "
                     "[--start-menu] [--docked SCRIPT]\n",
                     argv[0]);
        return 2;
    }
    std::setlocale(LC_ALL, "C");
    const float x = std::strtof(argv[1], nullptr);
    const float z = std::strtof(argv[2], nullptr);
    const float heading = std::strtof(argv[3], nullptr);
    const std::string output = argv[4];
    bool menu = false, plain = false, hudShown = false, mapShown = false, startMenu = false;
    std::string dockedScript;
    for (int i = 5; i < argc; ++i) {
        if (std::strcmp(argv[i], "--docked") == 0 && i + 1 < argc) dockedScript = argv[++i];
        if (std::strcmp(argv[i], "--no-reflections") == 0) reflectionsEnabled = false;
        if (std::strcmp(argv[i], "--menu") == 0) menu = true;
        if (std::strcmp(argv[i], "--plain") == 0) plain = true;
        if (std::strcmp(argv[i], "--hud") == 0) hudShown = true;
        if (std::strcmp(argv[i], "--map") == 0) hudShown = mapShown = true;
        if (std::strcmp(argv[i], "--start-menu") == 0) startMenu = true;
    }
    // The HUD and the menu need what only the game's own startup loads: fonts, sounds, pictures.
    const bool wholeStartup = hudShown || startMenu;

    answerMessageBoxesAutomatically(IDYES);
    windowStartup = wholeStartup ? runStartup : runStartupBasics;
    if (!openWindow(800, 600, 32, false)) {
        std::fprintf(stderr, "preview: no OpenGL window (is DISPLAY set?)\n");
        return 1;
    }
    if (!wholeStartup) {
        // The two fixed slots first, as the game loads them: the spray sprite and the loading picture.
        loadBitmapTexture("data/textures/Particle.bmp");
        loadBitmapTexture("data/textures/loading.bmp");
        glEnable(GL_TEXTURE_2D);
        loadWorldContent();
    } else if (!hudShown) {
        // Without the HUD the scene draws no overlay of its own; the menu draws over it.
        menu = true;
    }
    // The boat is posed by hand here: unlinked from the terrain it never runs aground, so a pose
    // over land stays where it was put instead of being put back to the previous one.
    boatLinks = BoatLinks{};
    if (plain) {
        batchedDrawing = false;
        bindPoolArrays(PoolArrays::plain);
    }

    inGame = !menu;
    playerBoat.position = Vector3(x, 1.5f, z);
    playerBoat.orientation = Vector3(0, heading, 0);
    // Shown as if the engine were idling, so the spray is in the picture too.
    playerBoat.engineRunning = !menu;
    // A mission just begun: the full time and an undamaged boat.
    missionQueue.timeLeft = 600;
    playerBoat.boatCondition = 100;
    keyState[VK_TAB] = mapShown;
    if (!dockedScript.empty()) {
        // The mission's commands up to its first pier target are done; docking there makes the panel.
        loadMissionScript(dockedScript);
        while (!missionQueue.commands.empty() && (missionQueue.commands.front().code == CommandMessage ||
                                                   missionQueue.commands.front().code == CommandGoal))
            missionQueue.takeFrontCommand(missionQueue.commands.front().code);
        messagePanels.clear();
        if (!missionQueue.commands.empty()) missionQueue.takeFrontCommand(missionQueue.commands.front().code);
        missionQueue.timeLeft = 600;
    }
    // The start menu's cursor rests on New game, which it highlights.
    menuCursorSource = [](CursorPoint& point, int, int) {
        point.x = 600;
        point.y = 334;
        return true;
    };
    // A few frames so the surf and the spray are under way; with no key held and no speed the
    // boat stays where it was put.
    for (int frame = 0; frame < 30; ++frame) {
        frameTime = frame == 0 ? 0 : 0.016;
        if (startMenu)
            gameFlow.runFrame();
        else
            renderScene();
        if (!startMenu && !messagePanels.empty()) drawMessagePanel(messagePanels.front());
    }

    std::vector<std::uint8_t> rgb(800 * 600 * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::vector<std::uint8_t> bgr(rgb.size());
    for (size_t i = 0; i < rgb.size(); i += 3) {
        bgr[i] = rgb[i + 2];
        bgr[i + 1] = rgb[i + 1];
        bgr[i + 2] = rgb[i];
    }
    if (!writeBitmap(output, 800, 600, bgr)) {
        std::fprintf(stderr, "preview: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("preview: %s (%zu visible patches, %s)\n", output.c_str(), terrain.visiblePatches.size(),
                reflectionsEnabled ? "reflections on" : "reflections off");
    closeWindow();
    return 0;
}
