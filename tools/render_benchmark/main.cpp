// Render benchmark: draws a fixed tour of boat poses over the real bay, with reflections on and
// off, and prints the milliseconds per frame (median and 95th percentile), the heaviest pose on
// its own, and beside them two floors caught from the same frames: (a) every triangle the frame
// drew, drawn again in world space with one call per texture and state, and (b) only the
// triangles that reach the picture, drawn the same way and indexed. Then the time from process
// start to the first presented frame, peak memory and the content generator's time. Last, the
// play drive: the real game with its boat run round a fixed route, through the game's own frame,
// drawn as by default and exactly (--exact) in the same run, and by default in a 1600 x 1200 window.
// Usage: render_benchmark [--frames N] [--no-children] [--no-drive] [--per-pose] [--plain | --client-arrays]
//                         [--no-sieve] [--exact]
//   --plain draws every instance, patch and wave on its own from the pool's plain client arrays;
//   --client-arrays keeps the batching but without buffer objects, as on an OpenGL 1.4 driver;
//   --no-sieve keeps the batching but hands the driver the triangles that cannot reach a pixel too;
//   --exact draws the far ground and the far plants whole, as near ones, in the poses.
//        (run in the folder that holds data/, on an X display)
#include <GL/gl.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/window.h"
#include "common/draw_stats.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "frame_floors.h"
#include "game/startup.h"
#include "game/world_setup.h"
#include "models/level_of_detail.h"
#include "models/pool_arrays.h"
#include "models/triangle_sieve.h"
#include "physics/boat.h"
#include "platform/clock.h"
#include "platform/gl_extensions.h"
#include "platform/message_box.h"
#include "play_drive.h"
#include "process_figures.h"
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
// The view over the most plants and the most ground: the island's western slopes.
const Pose heaviestPose = {900, 5600, 315};

struct Figures {
    double median = 0, p95 = 0, max = 0;
};

Figures summarise(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values[std::min(values.size() - 1, values.size() * 95 / 100)],
            values.back()};
}

double presentAndWait() {
    swapBuffers(gameWindow.window);
    glFinish();
    return clockMilliseconds();
}

void putBoat(const Pose& pose) {
    playerBoat.position = Vector3(pose.x, 1.5f, pose.z);
    playerBoat.orientation = Vector3(0, pose.heading, 0);
}

struct PoseFigures {
    std::vector<double> frameMs;
    std::vector<int> drawCalls;
    int triangles = 0, trianglesOnScreen = 0;
    double floorAllMs = 0, floorOnScreenMs = 0;
};

double timeFloor(const std::vector<FloorBatch>& floor, const float camera[16], int runs) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double start = clockMilliseconds();
        drawFloor(floor, camera);
        ms.push_back(presentAndWait() - start);
    }
    return summarise(ms).median;
}

// Frames of one pose, then its floors from one caught frame.
PoseFigures measurePose(const Pose& pose, int frames) {
    PoseFigures f;
    putBoat(pose);
    for (int warm = 0; warm < 2; ++warm) {
        renderScene();
        presentAndWait();
    }
    for (int frame = 0; frame < frames; ++frame) {
        drawStats.drawCalls = 0;
        const double start = clockMilliseconds();
        renderScene();
        f.frameMs.push_back(presentAndWait() - start);
        f.drawCalls.push_back(drawStats.drawCalls);
    }

    // The camera of this pose, as renderScene placed it.
    float camera[16];
    setCameraProjection();
    glGetFloatv(GL_PROJECTION_MATRIX, camera);
    CapturedFrame caught;
    beginCapture(caught, camera);
    renderScene();
    endCapture();
    const std::vector<bool> onScreen = trianglesOnScreen(caught, camera);
    f.triangles = caught.triangleCount();
    f.trianglesOnScreen = int(std::count(onScreen.begin(), onScreen.end(), true));
    auto floorAll = buildFloor(caught, nullptr, false);
    auto floorOnScreen = buildFloor(caught, &onScreen, true);
    uploadFloor(floorAll);
    uploadFloor(floorOnScreen);
    const int runs = std::max(5, frames / 2);
    f.floorAllMs = timeFloor(floorAll, camera, runs);
    f.floorOnScreenMs = timeFloor(floorOnScreen, camera, runs);
    releaseFloor(floorAll);
    releaseFloor(floorOnScreen);
    // The floors drew from the benchmark's own arrays; the scene's go back in place.
    rebindPoolArrays();
    return f;
}

void reportSetting(bool reflections, int frames, bool perPose) {
    reflectionsEnabled = reflections;
    std::vector<double> tourMs, tourCalls, floorA, floorB, ratioA, ratioB;
    for (const Pose& pose : tour) {
        const PoseFigures f = measurePose(pose, frames);
        tourMs.insert(tourMs.end(), f.frameMs.begin(), f.frameMs.end());
        tourCalls.insert(tourCalls.end(), f.drawCalls.begin(), f.drawCalls.end());
        const double poseMedian = summarise(f.frameMs).median;
        floorA.push_back(f.floorAllMs);
        floorB.push_back(f.floorOnScreenMs);
        ratioA.push_back(poseMedian / f.floorAllMs);
        ratioB.push_back(poseMedian / f.floorOnScreenMs);
        if (perPose)
            std::printf("    pose (%.0f, %.0f, heading %.0f): median %.2f ms, %d triangles, %d on screen, "
                        "floors (a) %.2f ms, (b) %.2f ms\n",
                        pose.x, pose.z, pose.heading, poseMedian, f.triangles, f.trianglesOnScreen, f.floorAllMs,
                        f.floorOnScreenMs);
    }
    const Figures t = summarise(tourMs), calls = summarise(tourCalls);
    const Figures a = summarise(floorA), b = summarise(floorB), ra = summarise(ratioA), rb = summarise(ratioB);
    std::printf("reflections %s\n", reflections ? "on" : "off");
    std::printf("  tour, %zu poses x %d frames: median %.2f ms, p95 %.2f ms; draw calls median %.0f, max %.0f\n",
                sizeof tour / sizeof tour[0], frames, t.median, t.p95, calls.median, calls.max);
    std::printf("  tour floors (median of poses): (a) all triangles %.2f ms, (b) on screen %.2f ms\n", a.median,
                b.median);
    std::printf("  tour frame / floor per pose: (a) median %.2f, worst %.2f; (b) median %.2f, worst %.2f\n",
                ra.median, ra.max, rb.median, rb.max);

    const PoseFigures h = measurePose(heaviestPose, 2 * frames);
    const Figures hf = summarise(h.frameMs);
    std::printf("  heaviest pose (%.0f, %.0f, heading %.0f): median %.2f ms, p95 %.2f ms; %d draw calls, "
                "%d triangles, %d on screen\n",
                heaviestPose.x, heaviestPose.z, heaviestPose.heading, hf.median, hf.p95, h.drawCalls.back(),
                h.triangles, h.trianglesOnScreen);
    std::printf("  heaviest pose floors: (a) %.2f ms, (b) %.2f ms; frame / floor: (a) %.2f, (b) %.2f\n",
                h.floorAllMs, h.floorOnScreenMs, hf.median / h.floorAllMs, hf.median / h.floorOnScreenMs);

    // The same place while the boat turns: every frame has a new heading, so whatever depends on
    // it (the far plants turned to the camera) is rebuilt every frame.
    std::vector<double> turning;
    for (int frame = 0; frame < 2 * frames; ++frame) {
        putBoat({heaviestPose.x, heaviestPose.z, heaviestPose.heading + 0.5f * float(frame)});
        const double start = clockMilliseconds();
        renderScene();
        turning.push_back(presentAndWait() - start);
    }
    const Figures tf = summarise(turning);
    std::printf("  heaviest pose turning 0.5 degrees a frame: median %.2f ms, p95 %.2f ms\n", tf.median, tf.p95);
    std::fflush(stdout);
}

void reportEmptyFrame(int frames) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const double start = clockMilliseconds();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ms.push_back(presentAndWait() - start);
    }
    const Figures e = summarise(ms);
    std::printf("empty frame (clear + swap): median %.2f ms, p95 %.2f ms\n", e.median, e.p95);
}

void reportChildren(const char* self, bool plainChild) {
    std::vector<double> firstFrame;
    double firstFramePeak = 0;
    for (int run = 0; run < 3; ++run) {
        const ChildRun r = measureFirstFrame(self, plainChild);
        if (!r.ok) {
            std::printf("start to first frame: the child run failed\n");
            return;
        }
        firstFrame.push_back(r.milliseconds);
        firstFramePeak = std::max(firstFramePeak, r.peakMegabytes);
    }
    const Figures f = summarise(firstFrame);
    std::printf("start to first presented frame: median %.0f ms of 3 (max %.0f); peak memory %.0f MB\n", f.median,
                f.max, firstFramePeak);
#if defined(CONTENT_GENERATOR) && defined(CONTENT_SOURCE)
    const ChildRun g = measureContentGenerator(CONTENT_GENERATOR, CONTENT_SOURCE);
    if (g.ok)
        std::printf("content generator: %.0f ms, peak memory %.0f MB\n", g.milliseconds, g.peakMegabytes);
    else
        std::printf("content generator: failed\n");
#endif
}

void printDrive(const char* label, const DriveFigures& d) {
    if (!d.ok) {
        std::printf("  %s: the drive child failed\n", label);
        return;
    }
    std::printf("  %s: %d frames, median %.2f ms, p90 %.2f ms, worst %.2f ms; triangles to the driver median "
                "%.0f, most %.0f; reaching the picture median %.0f, most %.0f\n",
                label, d.frames, d.median, d.p90, d.worst, d.trianglesMedian, d.trianglesMost, d.onScreenMedian,
                d.onScreenMost);
    std::printf("  %s: heaviest pose median %.2f ms, p90 %.2f ms\n", label, d.heaviestMedian, d.heaviestP90);
}

void reportDrives(const char* self) {
    std::printf("play drive through the game's frame, reflections on, HUD and spray\n");
    std::fflush(stdout);
    printDrive("800 x 600", measureDrive(self, false, 800, 600));
    printDrive("800 x 600 --exact", measureDrive(self, true, 800, 600));
    printDrive("1600 x 1200", measureDrive(self, false, 1600, 1200));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    int frames = 20;
    bool children = true, perPose = false, drives = true;
    PoolArrays arrays = PoolArrays::indexedBuffers;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--first-frame") == 0) return runFirstFrameChild(i + 1 < argc && std::strcmp(argv[i + 1], "--plain") == 0);
        if (std::strcmp(argv[i], "--drive-child") == 0 && i + 3 < argc)
            return runDriveChild(std::strcmp(argv[i + 1], "exact") == 0, std::atoi(argv[i + 2]), std::atoi(argv[i + 3]));
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::max(4, std::atoi(argv[++i]));
        if (std::strcmp(argv[i], "--no-children") == 0) children = false;
        if (std::strcmp(argv[i], "--per-pose") == 0) perPose = true;
        if (std::strcmp(argv[i], "--plain") == 0) arrays = PoolArrays::plain, batchedDrawing = false;
        if (std::strcmp(argv[i], "--client-arrays") == 0) arrays = PoolArrays::indexedClient;
        if (std::strcmp(argv[i], "--no-sieve") == 0) triangleSieveEnabled = false;
        if (std::strcmp(argv[i], "--exact") == 0) levelOfDetailEnabled = false;
        if (std::strcmp(argv[i], "--no-drive") == 0) drives = false;
    }

    // The child processes first, while this one is still small: a child starts as a copy of it.
    if (children) reportChildren("/proc/self/exe", !batchedDrawing);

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
    fetchBufferObjectEntryPoints();
    arrays = bindPoolArrays(arrays);
    const char* const arrayNames[] = {"plain client arrays, every draw on its own", "batched, client arrays",
                                      "batched, buffer objects"};
    std::printf("world loaded in %.0f ms; %s; %s%s%s\n", clockMilliseconds() - loadStart,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), arrayNames[int(arrays)],
                batchedDrawing && !triangleSieveEnabled ? ", no sieve" : "", levelOfDetailEnabled ? "" : ", exact");

    // No key is held and the boat has no speed, so it stays on each pose; the scene still animates.
    inGame = true;
    playerBoat.engineRunning = true;
    frameTime = 0.016;
    reportEmptyFrame(frames);
    const double beforeFloorsPeak = ownPeakMegabytes();
    reportSetting(true, frames, perPose);
    reportSetting(false, frames, perPose);
    std::printf("benchmark peak memory: %.0f MB after loading, %.0f MB with the floors\n", beforeFloorsPeak,
                ownPeakMegabytes());
    if (drives) reportDrives("/proc/self/exe");
    closeWindow();
    return 0;
}
