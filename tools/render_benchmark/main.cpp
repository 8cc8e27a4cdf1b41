// Render benchmark: draws a fixed tour of boat poses over the real bay, with reflections on and
// off, and prints the milliseconds per frame (median and 95th percentile), the heaviest pose on
// its own, and beside them two floors caught from the same frames: (a) every triangle the frame
// drew, drawn again in world space with one call per texture and state, and (b) only the
// triangles that reach the picture, drawn the same way and indexed. Then the time from process
// start to the first presented frame, peak memory and the content generator's time. Then the
// play drive: the real game with its boat run round a fixed route, through the game's own frame,
// at 800 x 600 as by default and exactly (--exact), and by default in 1200 x 900, 1440 x 1080 and
// 1600 x 1200 windows. Last, the pixel checks: each saving on against off at 1200 x 900 and
// 1440 x 1080 over the tour and the drive.
// Usage: render_benchmark [--frames N] [--no-children] [--no-drive] [--no-pixel-checks] [--per-pose]
//                         [--passes] [--plain | --client-arrays] [--no-sieve] [--exact] [--no-flush]
//                         [--flush-after LIST]
//   --plain draws every instance, patch and wave on its own from the pool's plain client arrays;
//   --client-arrays keeps the batching but without buffer objects, as on an OpenGL 1.4 driver;
//   --no-sieve keeps the batching but hands the driver the triangles that cannot reach a pixel too;
//   --exact draws the far ground and the far plants whole, as near ones, in the poses;
//   --no-flush flushes only at the end of the frame, --flush-after after the passes listed
//        (start, sky, mirrored-ground, mirrored-instances, ground, instances, water);
//   --passes adds each drive's cost per pass of the scene, with a finish after each pass.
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
#include "bay_window.h"
#include "common/draw_stats.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "frame_floors.h"
#include "models/level_of_detail.h"
#include "models/pool_arrays.h"
#include "models/triangle_sieve.h"
#include "physics/boat.h"
#include "platform/clock.h"
#include "pixel_checks.h"
#include "play_drive.h"
#include "process_figures.h"
#include "tour_poses.h"
#include "world/scene.h"

namespace {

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

void putBoat(const TourPose& pose) {
    playerBoat.position = Vector3(pose.x, 1.5f, pose.z);
    playerBoat.orientation = Vector3(0, pose.heading, 0);
}

struct PoseFigures {
    std::vector<double> frameMs;
    std::vector<double> processorMs;  // every thread's, per frame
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
PoseFigures measurePose(const TourPose& pose, int frames) {
    PoseFigures f;
    putBoat(pose);
    for (int warm = 0; warm < 2; ++warm) {
        renderScene();
        presentAndWait();
    }
    for (int frame = 0; frame < frames; ++frame) {
        drawStats.drawCalls = 0;
        const double start = clockMilliseconds(), processorStart = processMilliseconds();
        renderScene();
        f.frameMs.push_back(presentAndWait() - start);
        f.processorMs.push_back(processMilliseconds() - processorStart);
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
    std::vector<double> tourMs, tourProcessorMs, tourCalls, floorA, floorB, ratioA, ratioB;
    for (std::size_t k = 0; k < tourPoseCount; ++k) {
        const TourPose& pose = tourPoses[k];
        const PoseFigures f = measurePose(pose, frames);
        tourMs.insert(tourMs.end(), f.frameMs.begin(), f.frameMs.end());
        tourProcessorMs.insert(tourProcessorMs.end(), f.processorMs.begin(), f.processorMs.end());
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
                tourPoseCount, frames, t.median, t.p95, calls.median, calls.max);
    std::printf("  tour processor time per frame (every thread): median %.2f ms\n", summarise(tourProcessorMs).median);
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
    std::printf("  heaviest pose processor time per frame (every thread): median %.2f ms\n",
                summarise(h.processorMs).median);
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

// Prints each line of lines (each ending in a newline, the last perhaps not) after indent.
void printIndented(const std::string& lines, const char* indent) {
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at);
        std::printf("%s%s\n", indent, lines.substr(at, end - at).c_str());
        at = end == std::string::npos ? lines.size() : end + 1;
    }
}

void printDrive(const std::string& label, const DriveFigures& d) {
    const char* name = label.c_str();
    if (!d.ok) {
        std::printf("  %s: the drive child failed\n", name);
        return;
    }
    std::printf("  %s: %d frames, median %.2f ms, p90 %.2f ms, worst %.2f ms; triangles to the driver median "
                "%.0f, most %.0f; reaching the picture median %.0f, most %.0f\n",
                name, d.frames, d.median, d.p90, d.worst, d.trianglesMedian, d.trianglesMost, d.onScreenMedian,
                d.onScreenMost);
    std::printf("  %s: processor time per frame %.2f ms, of it the main thread %.2f ms\n", name, d.processorMs,
                d.mainThreadMs);
    std::printf("  %s: heaviest pose median %.2f ms, p90 %.2f ms\n", name, d.heaviestMedian, d.heaviestP90);
    if (!d.passLines.empty()) {
        std::printf("  %s: per pass and drive frame, with a finish after each pass:\n", name);
        printIndented(d.passLines, "    ");
    }
}

// The passes' names as --flush-after takes them, in the scene's order.
const char* const passNames[scenePassCount] = {"start",  "sky",       "mirrored-ground", "mirrored-instances",
                                               "ground", "instances", "water",           "overlay"};

// A comma-separated list of pass names as flushAfter bits; false for a name it does not know.
bool parsePassList(const std::string& list, unsigned& bits) {
    bits = 0;
    for (size_t at = 0; at <= list.size();) {
        size_t end = list.find(',', at);
        if (end == std::string::npos) end = list.size();
        const std::string name = list.substr(at, end - at);
        at = end + 1;
        if (name.empty()) continue;
        int k = 0;
        while (k < scenePassCount && name != passNames[k]) ++k;
        if (k == scenePassCount) return false;
        bits |= flushAfter(ScenePass(k));
    }
    return true;
}

struct DriveWindow {
    int width, height;
    bool exact;
};

// The drive at the game's window sizes: 800 x 600 by default and exactly, the windows a 1080p
// desktop gives (1200 x 900 windowed, 1440 x 1080 full screen on the desktop) and 1600 x 1200.
const DriveWindow driveWindows[] = {
    {800, 600, false}, {800, 600, true}, {1200, 900, false}, {1440, 1080, false}, {1600, 1200, false},
};

void reportDrives(const char* self, const std::vector<std::string>& switches) {
    std::printf("play drive through the game's frame, reflections on, HUD and spray\n");
    std::fflush(stdout);
    for (const DriveWindow& window : driveWindows) {
        std::vector<std::string> childSwitches = switches;
        if (window.exact) childSwitches.push_back("--exact");
        std::string label = std::to_string(window.width) + " x " + std::to_string(window.height);
        if (window.exact) label += " --exact";
        printDrive(label, measureDrive(self, childSwitches, window.width, window.height));
        std::fflush(stdout);
    }
}

// The savings' pixels on and off at the larger window sizes; 800 x 600 is the tests' own.
void reportPixelChecks(const char* self, const std::vector<std::string>& switches) {
    for (const auto& [width, height] : {std::pair{1200, 900}, std::pair{1440, 1080}}) {
        std::printf("pixels at %d x %d, each saving on against off over the tour and the drive:\n", width, height);
        std::fflush(stdout);
        printIndented(measurePixelChecks(self, switches, width, height), "  ");
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    int frames = 20;
    bool children = true, perPose = false, drives = true, passes = false, pixelChecks = true;
    // A child run: its window's size, and whether it checks pixels or drives.
    int childWidth = 0, childHeight = 0;
    bool pixelCheckChild = false;
    PoolArrays arrays = PoolArrays::indexedBuffers;
    // The drawing switches, handed on to the drive children as they were given.
    std::vector<std::string> drawingSwitches;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--first-frame") return runFirstFrameChild(i + 1 < argc && std::strcmp(argv[i + 1], "--plain") == 0);
        if ((arg == "--drive-child" || arg == "--pixel-check-child") && i + 2 < argc) {
            pixelCheckChild = arg == "--pixel-check-child";
            childWidth = std::atoi(argv[++i]);
            childHeight = std::atoi(argv[++i]);
            continue;
        }
        if (arg == "--frames" && i + 1 < argc) frames = std::max(4, std::atoi(argv[++i]));
        if (arg == "--no-children") children = false;
        if (arg == "--per-pose") perPose = true;
        if (arg == "--no-drive") drives = false;
        if (arg == "--no-pixel-checks") pixelChecks = false;
        if (arg == "--flush-after" && i + 1 < argc) {
            if (!parsePassList(argv[++i], passFlushes)) {
                std::fprintf(stderr, "render_benchmark: --flush-after takes pass names separated by commas: start, "
                                     "sky, mirrored-ground, mirrored-instances, ground, instances, water\n");
                return 2;
            }
            drawingSwitches.push_back(arg);
            drawingSwitches.push_back(argv[i]);
            continue;
        }
        bool drawing = true;
        if (arg == "--plain")
            arrays = PoolArrays::plain, batchedDrawing = false;
        else if (arg == "--client-arrays")
            arrays = PoolArrays::indexedClient;
        else if (arg == "--no-sieve")
            triangleSieveEnabled = false;
        else if (arg == "--exact")
            levelOfDetailEnabled = false;
        else if (arg == "--passes")
            passes = true;
        else if (arg == "--no-flush")
            passFlushes = 0;
        else
            drawing = false;
        if (drawing) drawingSwitches.push_back(arg);
    }
    if (childWidth > 0 && childHeight > 0)
        return pixelCheckChild ? runPixelCheckChild(childWidth, childHeight, arrays)
                               : runDriveChild(childWidth, childHeight, arrays, passes);

    // The child processes first, while this one is still small: a child starts as a copy of it.
    if (children) reportChildren("/proc/self/exe", !batchedDrawing);

    if (!openBenchmarkWindow(800, 600)) {
        std::fprintf(stderr, "render_benchmark: no OpenGL window (is DISPLAY set?)\n");
        return 1;
    }
    const double loadStart = clockMilliseconds();
    loadBay();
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
    if (drives) reportDrives("/proc/self/exe", drawingSwitches);
    if (pixelChecks) reportPixelChecks("/proc/self/exe", drawingSwitches);
    closeWindow();
    return 0;
}
