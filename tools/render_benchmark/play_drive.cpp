// Play drive: the child that plays the route and reports, and the parent side that reads it.
#include "play_drive.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/window.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "common/input_state.h"
#include "drive_route.h"
#include "frame_floors.h"
#include "game/game_flow.h"
#include "game/mission_queue.h"
#include "models/draw_record.h"
#include "models/pool_arrays.h"
#include "physics/boat.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/virtual_keys.h"
#include "process_figures.h"
#include "tour_poses.h"
#include "world/scene.h"

namespace {

// Every this many frames of the drive, one extra untimed frame is caught to count the
// triangles that reach the picture.
constexpr int onScreenEvery = 40;
// The simulated time of one frame, fixed so every run sees the same water, surf and spray.
constexpr double driveFrameSeconds = 0.02;

struct Spread {
    double median = 0, p90 = 0, worst = 0;
};

Spread spreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values[std::min(values.size() - 1, values.size() * 9 / 10)], values.back()};
}

int trianglesHanded = 0;
void countTriangles(const DrawnVertices& drawn) {
    trianglesHanded += drawn.mode == GL_QUADS ? drawn.count / 2 : drawn.count / 3;
}

double presentAndFinish() {
    swapBuffers(gameWindow.window);
    glFinish();
    return clockMilliseconds();
}

// Puts the player boat on the route at full speed forward with the throttle held, so the frame
// draws its spray; the clock and the hull are kept from ending the game.
void placeOnRoute(int frame) {
    const DrivePose pose = drivePose(frame);
    playerBoat.position = Vector3(pose.x, 1.5f, pose.z);
    playerBoat.orientation = Vector3(0, pose.heading, 0);
    playerBoat.speed = -boatMaxSpeed;
    playerBoat.engineRunning = true;
    keyState['W'] = true;
    missionQueue.timeLeft = 600;
    playerBoat.boatCondition = 100;
}

// The triangles of one scene frame (without the HUD) that reach the picture.
int trianglesReachingPicture() {
    float camera[16];
    setCameraProjection();
    glGetFloatv(GL_PROJECTION_MATRIX, camera);
    void (*overlay)() = drawGameOverlay;
    drawGameOverlay = nullptr;
    CapturedFrame caught;
    beginCapture(caught, camera);
    renderScene();
    endCapture();
    drawGameOverlay = overlay;
    const std::vector<bool> onScreen = trianglesOnScreen(caught, camera);
    // The replay drew from arrays of its own; the scene's go back in place.
    rebindPoolArrays();
    return int(std::count(onScreen.begin(), onScreen.end(), true));
}

// Per pass of the scene, summed over a round of the route with a finish after each pass: the
// processor time of every thread, of the main thread, and the time on the clock.
struct PassCosts {
    double processMs[scenePassCount] = {}, threadMs[scenePassCount] = {}, wallMs[scenePassCount] = {};
    double lastProcess = 0, lastThread = 0, lastWall = 0;
    // The whole frames with their swaps; less the passes, what the frame does outside the scene.
    double frameProcess = 0, frameThread = 0, frameWall = 0;
};
PassCosts passCosts;

void markPassStart() {
    passCosts.lastProcess = processMilliseconds();
    passCosts.lastThread = threadMilliseconds();
    passCosts.lastWall = clockMilliseconds();
}

void finishPass(ScenePass pass) {
    glFinish();
    const double process = processMilliseconds(), thread = threadMilliseconds();
    const double wall = clockMilliseconds();
    const int k = int(pass);
    passCosts.processMs[k] += process - passCosts.lastProcess;
    passCosts.threadMs[k] += thread - passCosts.lastThread;
    passCosts.wallMs[k] += wall - passCosts.lastWall;
    passCosts.lastProcess = process, passCosts.lastThread = thread, passCosts.lastWall = wall;
}

// A second round of the route with a finish after each pass, printed as one line per pass.
void reportPassCosts() {
    passCosts = PassCosts{};
    afterScenePass = finishPass;
    const int frames = driveFrameCount();
    for (int frame = 0; frame < frames; ++frame) {
        placeOnRoute(frame);
        keyState[VK_SPACE] = frame % 100 == 50;
        markPassStart();
        const double process = passCosts.lastProcess, thread = passCosts.lastThread, wall = passCosts.lastWall;
        gameFlow.runFrame();
        presentAndFinish();
        passCosts.frameProcess += processMilliseconds() - process;
        passCosts.frameThread += threadMilliseconds() - thread;
        passCosts.frameWall += clockMilliseconds() - wall;
    }
    afterScenePass = nullptr;
    const char* const names[scenePassCount] = {"start and clear", "sky",       "mirrored ground", "mirrored instances",
                                               "ground",          "instances", "water and surf",  "overlay"};
    double process = 0, thread = 0, wall = 0;
    for (int k = 0; k < scenePassCount; ++k) {
        process += passCosts.processMs[k], thread += passCosts.threadMs[k], wall += passCosts.wallMs[k];
        std::printf("pass %-18s processor %6.3f ms, main thread %6.3f ms, clock %6.3f ms\n", names[k],
                    passCosts.processMs[k] / frames, passCosts.threadMs[k] / frames, passCosts.wallMs[k] / frames);
    }
    std::printf("pass %-18s processor %6.3f ms, main thread %6.3f ms, clock %6.3f ms\n", "rest of the frame",
                (passCosts.frameProcess - process) / frames, (passCosts.frameThread - thread) / frames,
                (passCosts.frameWall - wall) / frames);
}

}  // namespace

int runDriveChild(int width, int height, PoolArrays arrays, bool passes) {
    answerMessageBoxesAutomatically(IDYES);
    if (!openWindow(width, height, 32, false)) return 1;
    // The startup bound the pool the game's way; another way asked for replaces it.
    if (arrays != PoolArrays::indexedBuffers) bindPoolArrays(arrays);
    reflectionsEnabled = true;
    startNewGame();
    frameTime = driveFrameSeconds;
    // The game's first frames upload what they first draw; they are not play.
    for (int warm = 0; warm < 10; ++warm) {
        placeOnRoute(0);
        gameFlow.runFrame();
        presentAndFinish();
    }

    std::vector<double> frameMs, triangles, onScreen;
    double processTotal = 0, threadTotal = 0;
    drawRecorder = countTriangles;
    for (int frame = 0; frame < driveFrameCount(); ++frame) {
        placeOnRoute(frame);
        // A panel left open by the tutorial is closed now and then, as a player would.
        keyState[VK_SPACE] = frame % 100 == 50;
        trianglesHanded = 0;
        const double processStart = processMilliseconds(), threadStart = threadMilliseconds();
        const double start = clockMilliseconds();
        gameFlow.runFrame();
        frameMs.push_back(presentAndFinish() - start);
        processTotal += processMilliseconds() - processStart;
        threadTotal += threadMilliseconds() - threadStart;
        triangles.push_back(trianglesHanded);
        if (frame % onScreenEvery == 0) {
            drawRecorder = nullptr;
            onScreen.push_back(trianglesReachingPicture());
            drawRecorder = countTriangles;
        }
    }
    drawRecorder = nullptr;
    keyState['W'] = false;

    // The heaviest pose's scene alone, in this window, for the cost of the window's size.
    std::vector<double> heaviest;
    void (*overlay)() = drawGameOverlay;
    drawGameOverlay = nullptr;
    for (int frame = 0; frame < 42; ++frame) {
        playerBoat.position = Vector3(heaviestPose.x, 1.5f, heaviestPose.z);
        playerBoat.orientation = Vector3(0, heaviestPose.heading, 0);
        playerBoat.speed = 0;
        const double start = clockMilliseconds();
        renderScene();
        const double ms = presentAndFinish() - start;
        if (frame >= 2) heaviest.push_back(ms);
    }
    drawGameOverlay = overlay;
    if (passes) reportPassCosts();

    const Spread f = spreadOf(frameMs), t = spreadOf(triangles), s = spreadOf(onScreen), h = spreadOf(heaviest);
    const double frames = double(std::max<std::size_t>(1, frameMs.size()));
    std::printf("drive %d frames: %.3f %.3f %.3f ms; triangles %.0f %.0f; on screen %.0f %.0f; heaviest %.3f %.3f; "
                "processor %.3f %.3f ms\n",
                int(frameMs.size()), f.median, f.p90, f.worst, t.median, t.worst, s.median, s.worst, h.median, h.p90,
                processTotal / frames, threadTotal / frames);
    std::fflush(stdout);
    closeWindow();
    return 0;
}

DriveFigures measureDrive(const char* self, const std::vector<std::string>& switches, int width, int height) {
    DriveFigures figures;
    std::vector<std::string> args = {self, "--drive-child", std::to_string(width), std::to_string(height)};
    args.insert(args.end(), switches.begin(), switches.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::string report;
    const bool finished = runChildForReport(argv.data(), report);
    for (size_t at = report.find("pass "); at != std::string::npos; at = report.find("\npass ", at + 1)) {
        if (report[at] == '\n') ++at;
        figures.passLines += report.substr(at, report.find('\n', at) + 1 - at);
    }
    const size_t at = report.find("drive ");
    if (at == std::string::npos) return figures;
    const int read = std::sscanf(report.c_str() + at,
                                 "drive %d frames: %lf %lf %lf ms; triangles %lf %lf; on screen %lf %lf; heaviest %lf %lf; "
                                 "processor %lf %lf ms",
                                 &figures.frames, &figures.median, &figures.p90, &figures.worst, &figures.trianglesMedian,
                                 &figures.trianglesMost, &figures.onScreenMedian, &figures.onScreenMost,
                                 &figures.heaviestMedian, &figures.heaviestP90, &figures.processorMs,
                                 &figures.mainThreadMs);
    figures.ok = read == 12 && finished;
    return figures;
}
