// Render benchmark: draws a fixed tour of boat poses over the real bay and prints the cost of a
// frame (median and 95th percentile, milliseconds) and its draw calls, beside the cost of an empty
// frame (clear and swap) measured in the same run. Usage: render_benchmark [--no-reflections]
#include <GL/gl.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/window.h"
#include "common/draw_stats.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "game/startup.h"
#include "game/world_setup.h"
#include "physics/boat.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "resources/texture_loader.h"
#include "world/scene.h"
#include "world/terrain.h"

namespace {

struct Pose {
    float x, z, heading;
};

// The new-game start, the menu backdrop, along the coasts and out over open water.
const Pose tour[] = {
    {6420, 3272, 90}, {4270, 1080, 200}, {5100, 3300, 0},   {5376, 2200, 180}, {3000, 2000, 45},
    {1900, 2400, 270}, {2768, 7300, 0},  {5401, 6300, 180}, {7235, 6900, 135}, {900, 5600, 315},
    {4288, 4400, 90},  {4096, 4096, 0},  {7000, 3600, 60},  {2000, 6000, 225}, {6000, 5000, 300},
};

struct Figures {
    double median, p95;
};

Figures summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--no-reflections") == 0) reflectionsEnabled = false;

    answerMessageBoxesAutomatically(IDYES);
    windowStartup = runStartupBasics;
    if (!openWindow(800, 600, 32, false)) {
        std::fprintf(stderr, "render_benchmark: no OpenGL window (is DISPLAY set?)\n");
        return 1;
    }
    const double loadStart = clockMilliseconds();
    loadBitmapTexture("data/textures/Particle.bmp");
    loadBitmapTexture("data/textures/loading.bmp");
    glEnable(GL_TEXTURE_2D);
    loadWorldContent();
    // The boat is posed by hand here: unlinked from the terrain it never runs aground, so a pose
    // over land stays where it was put instead of being put back to the previous one.
    boatLinks = BoatLinks{};
    std::printf("world loaded in %.0f ms\n", clockMilliseconds() - loadStart);

    const int framesPerPose = 20;
    std::vector<double> emptyMs, sceneMs;
    std::vector<int> drawCalls;
    // No key is held and the boat has no speed, so it stays on each pose; the scene still animates.
    inGame = true;
    playerBoat.engineRunning = true;
    frameTime = 0.016;
    for (const Pose& pose : tour) {
        playerBoat.position = Vector3(pose.x, 1.5f, pose.z);
        playerBoat.orientation = Vector3(0, pose.heading, 0);
        for (int frame = 0; frame < framesPerPose; ++frame) {
            double start = clockMilliseconds();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            swapBuffers(gameWindow.window);
            glFinish();
            emptyMs.push_back(clockMilliseconds() - start);

            drawStats.drawCalls = 0;
            start = clockMilliseconds();
            renderScene();
            swapBuffers(gameWindow.window);
            glFinish();
            sceneMs.push_back(clockMilliseconds() - start);
            drawCalls.push_back(drawStats.drawCalls);
        }
    }
    const Figures empty = summarise(emptyMs), scene = summarise(sceneMs);
    std::vector<double> calls(drawCalls.begin(), drawCalls.end());
    const Figures callFigures = summarise(calls);
    std::printf("reflections %s, %zu poses x %d frames\n", reflectionsEnabled ? "on" : "off",
                sizeof tour / sizeof tour[0], framesPerPose);
    std::printf("empty frame (clear + swap): median %.2f ms, p95 %.2f ms\n", empty.median, empty.p95);
    std::printf("scene frame:                median %.2f ms, p95 %.2f ms\n", scene.median, scene.p95);
    std::printf("draw calls per frame:       median %.0f, p95 %.0f, max %d\n", callFigures.median, callFigures.p95,
                *std::max_element(drawCalls.begin(), drawCalls.end()));
    closeWindow();
    return 0;
}
