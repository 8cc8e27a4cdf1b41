// Soak: the real game, started as the player starts it, left in play for a long run of frames
// with an autopilot (engine on, full throttle, rudder hard over so the boat circles the bay,
// reflections on, a message panel shown and dismissed now and then), and prints its resident
// memory and its frame times (median, 95th percentile) over the first and the last stretch.
// Usage: soak [--frames N]   (run in the folder that holds data/, on an X display)
#include <algorithm>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/window.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "common/input_state.h"
#include "game/game_flow.h"
#include "game/mission_queue.h"
#include "game/startup.h"
#include "physics/boat.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/virtual_keys.h"
#include "world/terrain.h"

namespace {

// Frames measured at the start and at the end, and how often memory is read.
constexpr int stretch = 500;
constexpr int memoryEvery = 500;

// Resident memory of this process, in MB.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * 4096.0 / (1024.0 * 1024.0);
}

struct Figures {
    double median = 0, p95 = 0;
};

Figures summarise(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values[std::min(values.size() - 1, values.size() * 95 / 100)]};
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    int frames = 10000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(2 * stretch, std::atoi(argv[i + 1]));

    answerMessageBoxesAutomatically(IDYES);
    windowStartup = runStartup;
    if (!openWindow(800, 600, 32, false)) {
        std::fprintf(stderr, "soak: the game did not start (no display, or no data/ here)\n");
        return 1;
    }
    reflectionsEnabled = true;
    startNewGame();
    // The circle runs over open water: the first of these places whose ring of 400 units around
    // it is all sea, far enough from the island for the boat's turning circle.
    const float places[][2] = {{7600, 600}, {600, 600}, {7600, 7600}, {600, 7600}, {4096, 600}, {600, 4096}};
    for (const auto& place : places) {
        bool open = true;
        for (int k = 0; k < 16 && open; ++k) {
            const float angle = k * 0.3926991f;
            open = heightAt(place[0] + 400 * std::cos(angle), place[1] + 400 * std::sin(angle)) < -5;
        }
        if (!open) continue;
        playerBoat.position = Vector3(place[0], playerBoat.position.y, place[1]);
        break;
    }

    std::vector<double> frameMilliseconds;
    frameMilliseconds.reserve(std::size_t(frames));
    std::vector<double> memory;
    const double memoryAtStart = residentMegabytes();
    double previous = clockMilliseconds();
    frameTime = 0;
    int panelsShown = 0;
    for (int i = 0; i < frames; ++i) {
        // The autopilot: the engine started once, then, once it runs, full throttle and the
        // rudder hard over.
        keyState['E'] = i == 2;
        keyState['W'] = i > 200;
        keyState['A'] = i > 200;
        // A panel every 300 frames, dismissed 100 frames later.
        if (i % 300 == 150) {
            MessagePanel panel;
            panel.text[0] = "Soak panel " + std::to_string(++panelsShown);
            panel.text[1] = "shown and dismissed";
            messagePanels.push_back(panel);
        }
        keyState[VK_SPACE] = i % 300 == 250;
        // Neither the clock nor the hull may end the run: the soak is about the frames.
        missionQueue.timeLeft = 600;
        playerBoat.boatCondition = 100;
        if (!inGame) startNewGame();

        gameFlow.runFrame();
        swapBuffers(gameWindow.window);
        const double now = clockMilliseconds();
        frameTime = (now - previous) * 0.001;
        frameMilliseconds.push_back(now - previous);
        previous = now;
        if ((i + 1) % memoryEvery == 0) memory.push_back(residentMegabytes());
    }

    const Figures first = summarise(std::vector<double>(frameMilliseconds.begin(), frameMilliseconds.begin() + stretch));
    const Figures last = summarise(std::vector<double>(frameMilliseconds.end() - stretch, frameMilliseconds.end()));
    std::printf("soak: %d frames, reflections on, %d panels shown and dismissed\n", frames, panelsShown);
    std::printf("  resident memory: %.1f MB after the startup, %.1f MB after frame %d, %.1f MB at the end\n",
                memoryAtStart, memory.empty() ? 0.0 : memory.front(), memoryEvery, residentMegabytes());
    std::printf("  memory every %d frames (MB):", memoryEvery);
    for (double m : memory) std::printf(" %.1f", m);
    std::printf("\n  frame time, first %d frames: median %.2f ms, p95 %.2f ms\n", stretch, first.median, first.p95);
    std::printf("  frame time, last %d frames:  median %.2f ms, p95 %.2f ms\n", stretch, last.median, last.p95);
    std::printf("  boat at the end: %.1f, %.1f, heading %.1f, speed %.1f, engine %d, inGame %d\n", playerBoat.position.x, playerBoat.position.z,
                playerBoat.orientation.y, playerBoat.speed, int(playerBoat.engineRunning), int(inGame));
    closeWindow();
    return 0;
}
