// Play drive: the child that plays the route and reports, and the parent side that reads it.
#include "play_drive.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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
#include "models/level_of_detail.h"
#include "models/pool_arrays.h"
#include "physics/boat.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/virtual_keys.h"
#include "process_figures.h"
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

}  // namespace

int runDriveChild(bool exact, int width, int height) {
    answerMessageBoxesAutomatically(IDYES);
    if (!openWindow(width, height, 32, false)) return 1;
    levelOfDetailEnabled = !exact;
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
    drawRecorder = countTriangles;
    for (int frame = 0; frame < driveFrameCount(); ++frame) {
        placeOnRoute(frame);
        // A panel left open by the tutorial is closed now and then, as a player would.
        keyState[VK_SPACE] = frame % 100 == 50;
        trianglesHanded = 0;
        const double start = clockMilliseconds();
        gameFlow.runFrame();
        frameMs.push_back(presentAndFinish() - start);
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
        playerBoat.position = Vector3(900, 1.5f, 5600);
        playerBoat.orientation = Vector3(0, 315, 0);
        playerBoat.speed = 0;
        const double start = clockMilliseconds();
        renderScene();
        const double ms = presentAndFinish() - start;
        if (frame >= 2) heaviest.push_back(ms);
    }
    drawGameOverlay = overlay;

    const Spread f = spreadOf(frameMs), t = spreadOf(triangles), s = spreadOf(onScreen), h = spreadOf(heaviest);
    std::printf("drive %d frames: %.3f %.3f %.3f ms; triangles %.0f %.0f; on screen %.0f %.0f; heaviest %.3f %.3f\n",
                int(frameMs.size()), f.median, f.p90, f.worst, t.median, t.worst, s.median, s.worst, h.median, h.p90);
    std::fflush(stdout);
    closeWindow();
    return 0;
}

DriveFigures measureDrive(const char* self, bool exact, int width, int height) {
    DriveFigures figures;
    const std::string w = std::to_string(width), h = std::to_string(height);
    char* const argv[] = {const_cast<char*>(self), const_cast<char*>("--drive-child"),
                          const_cast<char*>(exact ? "exact" : "default"), const_cast<char*>(w.c_str()),
                          const_cast<char*>(h.c_str()), nullptr};
    std::string report;
    const bool finished = runChildForReport(argv, report);
    const size_t at = report.find("drive ");
    if (at == std::string::npos) return figures;
    const int read = std::sscanf(report.c_str() + at,
                                 "drive %d frames: %lf %lf %lf ms; triangles %lf %lf; on screen %lf %lf; heaviest %lf %lf",
                                 &figures.frames, &figures.median, &figures.p90, &figures.worst, &figures.trianglesMedian,
                                 &figures.trianglesMost, &figures.onScreenMedian, &figures.onScreenMost,
                                 &figures.heaviestMedian, &figures.heaviestP90);
    figures.ok = read == 10 && finished;
    return figures;
}
