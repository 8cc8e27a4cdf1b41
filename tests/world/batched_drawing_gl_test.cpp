// OpenGL tests for the batched drawing of the real bay: frames of a tour drawn the plain way
// (every instance, patch and wave on its own from plain client arrays) and the batched way agree
// pixel for pixel within a stated bound, the buffer-object and client-array forms of the batched
// way agree exactly, and so do the batched frames with and without the triangle sieve; the simpler
// far forms of the level of detail stay within a bound of the exact drawing.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <cstdio>
#include <cstdlib>

#include "common/draw_stats.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "checked_views.h"
#include "still_frames.h"
#include "game/world_setup.h"
#include "models/draw_record.h"
#include "models/level_of_detail.h"
#include "models/pool_arrays.h"
#include "models/triangle_sieve.h"
#include "physics/boat.h"
#include "resources/texture_loader.h"
#include "support/gl_window.h"
#include "world/scene.h"

namespace {

// Merging the far plants moves their turn to the heading from OpenGL's matrices onto the
// processor and draws them in another order, so an edge pixel of a thin trunk or a leaf may come
// out on the other side of a rounding step or of an equal depth. The bound: per frame at most
// 0.5 % of the pixels (2400) differ at all, and at most 0.01 % (48) by more than 48 levels in a
// channel. (Over this tour the batched way stays under 0.25 % and 10 pixels.)
constexpr double differingShareBound = 0.005;
constexpr double farOffShareBound = 0.0001;
// Far off is more than levelOfDetailFarOffLevels (48) apart, as the level of detail's own bound counts it.
static_assert(levelOfDetailFarOffLevels == 48);

bool loadBay() {
    static const bool loaded = [] {
        if (!openTestWindow()) return false;
        loadBitmapTexture("data/textures/Particle.bmp");
        loadBitmapTexture("data/textures/loading.bmp");
        glEnable(GL_TEXTURE_2D);
        loadWorldContent();
        // Posed by hand: unlinked from the terrain the boat never runs aground and stays put.
        boatLinks = BoatLinks{};
        return true;
    }();
    return loaded;
}

// One frame of the pose drawn the given way (see stillFrame); with spray the engine runs.
std::vector<std::uint8_t> frameAt(const TourPose& pose, bool batched, PoolArrays arrays, bool spray = false) {
    batchedDrawing = batched;
    bindPoolArrays(arrays);
    return stillFrame(pose, spray);
}

class BatchedDrawingGlTest : public ::testing::Test {
protected:
    void TearDown() override {
        batchedDrawing = true;
        bindPoolArrays(PoolArrays::indexedBuffers);
        reflectionsEnabled = true;
        triangleSieveEnabled = true;
        levelOfDetailEnabled = true;
        passFlushes = defaultPassFlushes;
        drawRecorder = nullptr;
    }
};


std::string poseName(const TourPose& pose, bool reflections) {
    return "pose (" + std::to_string(int(pose.x)) + ", " + std::to_string(int(pose.z)) + ", " +
           std::to_string(int(pose.heading)) + "), reflections " + (reflections ? "on" : "off");
}

int trianglesDrawn = 0;
void countTriangles(const DrawnVertices& drawn) { trianglesDrawn += drawn.mode == GL_QUADS ? drawn.count / 2 : drawn.count / 3; }

TEST_F(BatchedDrawingGlTest, TourFramesMatchThePlainWayWithinTheBound) {
    ASSERT_TRUE(loadBay());
    const double pixels = 800.0 * 600.0;
    double worstShare = 0;
    for (bool reflections : {true, false}) {
        reflectionsEnabled = reflections;
        for (std::size_t k = 0; k < tourPoseCount; ++k) {
            const TourPose& pose = tourPoses[k];
            const auto plain = frameAt(pose, false, PoolArrays::plain);
            const auto batched = frameAt(pose, true, PoolArrays::indexedBuffers);
            const FrameDifference d = compareFrames(plain, batched);
            const std::string where = poseName(pose, reflections);
            EXPECT_LE(d.differing / pixels, differingShareBound) << where << ": " << d.differing << " pixels differ";
            EXPECT_LE(d.farOff / pixels, farOffShareBound) << where << ": " << d.farOff << " pixels far off";
            worstShare = std::max(worstShare, d.differing / pixels);
        }
    }
    std::printf("worst share of differing pixels over the tour: %.4f %%\n", worstShare * 100);
}

TEST_F(BatchedDrawingGlTest, BufferObjectsAndClientArraysDrawTheSamePixels) {
    ASSERT_TRUE(loadBay());
    for (bool batched : {false, true}) {
        for (int p : {1, 9, 11}) {
            const auto inBuffers = frameAt(tourPoses[p], batched, PoolArrays::indexedBuffers);
            const auto clientArrays = frameAt(tourPoses[p], batched, PoolArrays::indexedClient);
            EXPECT_EQ(compareFrames(inBuffers, clientArrays).differing, 0) << "pose " << p << " batched " << batched;
            // Merging the pool's equal vertices changes no triangle.
            if (!batched) {
                const auto plain = frameAt(tourPoses[p], false, PoolArrays::plain);
                EXPECT_EQ(compareFrames(plain, clientArrays).differing, 0) << "pose " << p;
            }
        }
    }
}

// The sieve drops only triangles that cannot write a pixel (off the screen, cut by the clip plane,
// facing a culled way, or between pixel centres), so the frames must be the same bit for bit. The
// frames are drawn exactly (--exact), so this also shows that the exact drawing with every saving
// on is the drawing of every triangle as listed.
TEST_F(BatchedDrawingGlTest, TheTriangleSieveChangesNoPixel) {
    ASSERT_TRUE(loadBay());
    levelOfDetailEnabled = false;
    drawRecorder = countTriangles;
    for (PoolArrays arrays : {PoolArrays::indexedBuffers, PoolArrays::indexedClient}) {
        for (bool reflections : {true, false}) {
            reflectionsEnabled = reflections;
            for (int p = 0; p < int(tourPoseCount); ++p) {
                // Every pose with buffer objects; a few without, as on a 1.x driver.
                if (arrays == PoolArrays::indexedClient && p != 1 && p != 9) continue;
                triangleSieveEnabled = false;
                trianglesDrawn = 0;
                const auto whole = frameAt(tourPoses[p], true, arrays);
                const int wholeTriangles = trianglesDrawn;
                triangleSieveEnabled = true;
                trianglesDrawn = 0;
                const auto sieved = frameAt(tourPoses[p], true, arrays);
                const std::string where = "pose " + std::to_string(p) + ", reflections " + (reflections ? "on" : "off") +
                                          (arrays == PoolArrays::indexedClient ? ", client arrays" : "");
                EXPECT_EQ(compareFrames(whole, sieved).differing, 0) << where;
                EXPECT_LT(trianglesDrawn, wholeTriangles) << where;
            }
        }
    }
}

// Over every tour pose with reflections on and off, and the play drive's views, the far forms of
// the level of detail change few pixels, and fewer triangles reach the driver.
TEST_F(BatchedDrawingGlTest, TheLevelOfDetailStaysWithinThePixelBound) {
    ASSERT_TRUE(loadBay());
    drawRecorder = countTriangles;
    const double pixels = 800.0 * 600.0;
    const std::vector<CheckedView> views = checkedViews();
    double worstShare = 0;
    int worstFarOff = 0;
    long exactTriangles = 0, detailTriangles = 0;
    for (const CheckedView& view : views) {
        const TourPose& pose = view.pose;
        const bool reflections = view.reflections;
        reflectionsEnabled = reflections;
        levelOfDetailEnabled = false;
        trianglesDrawn = 0;
        const auto exact = frameAt(pose, true, PoolArrays::indexedBuffers);
        exactTriangles += trianglesDrawn;
        levelOfDetailEnabled = true;
        trianglesDrawn = 0;
        const auto simpler = frameAt(pose, true, PoolArrays::indexedBuffers);
        detailTriangles += trianglesDrawn;
        const FrameDifference d = compareFrames(exact, simpler);
        EXPECT_LE(d.differing / pixels, levelOfDetailDifferingShare)
            << poseName(pose, reflections) << ": " << d.differing << " pixels differ";
        EXPECT_LE(d.farOff / pixels, levelOfDetailFarOffShare)
            << poseName(pose, reflections) << ": " << d.farOff << " pixels far off";
        worstShare = std::max(worstShare, d.differing / pixels);
        worstFarOff = std::max(worstFarOff, d.farOff);
    }
    EXPECT_LT(detailTriangles, exactTriangles);
    std::printf("level of detail over %zu views: worst %.4f %% of the pixels differ, worst %d far off; %ld triangles "
                "instead of %ld\n",
                views.size(), worstShare * 100, worstFarOff, detailTriangles, exactTriangles);

    // The savings that change no pixel hold for the simpler forms too.
    for (int p : {9, 13}) {
        for (bool reflections : {true, false}) {
            reflectionsEnabled = reflections;
            triangleSieveEnabled = false;
            const auto whole = frameAt(tourPoses[p], true, PoolArrays::indexedBuffers);
            triangleSieveEnabled = true;
            EXPECT_EQ(compareFrames(whole, frameAt(tourPoses[p], true, PoolArrays::indexedBuffers)).differing, 0)
                << poseName(tourPoses[p], reflections);
        }
    }
}

// Flushing between the passes changes no pixel: over the tour and the drive's views (the drive's
// with the spray running) the frames flushed after the passes the game flushes after are the same
// bit for bit as the frames flushed only at their end, and over the tour with reflections on so
// are the frames flushed after every pass.
TEST_F(BatchedDrawingGlTest, FlushesBetweenThePassesChangeNoPixel) {
    ASSERT_TRUE(loadBay());
    const unsigned everyPass = flushAfter(ScenePass::start) | flushAfter(ScenePass::sky) |
                               flushAfter(ScenePass::mirroredGround) | flushAfter(ScenePass::mirroredInstances) |
                               flushAfter(ScenePass::ground) | flushAfter(ScenePass::instances) |
                               flushAfter(ScenePass::water);
    // A spray to look at: a few moments of the engine running at the drive's start.
    playerBoat.engineRunning = true;
    for (int frame = 0; frame < 30; ++frame) {
        frameTime = 0.02;
        renderScene();
    }
    const std::vector<CheckedView> views = checkedViews();
    for (std::size_t k = 0; k < views.size(); ++k) {
        const CheckedView& view = views[k];
        reflectionsEnabled = view.reflections;
        passFlushes = 0;
        const auto atTheEnd = frameAt(view.pose, true, PoolArrays::indexedBuffers, view.onTheDrive);
        for (unsigned flushes : {defaultPassFlushes, everyPass}) {
            if (flushes == everyPass && k >= tourPoseCount) continue;
            passFlushes = flushes;
            EXPECT_EQ(compareFrames(atTheEnd, frameAt(view.pose, true, PoolArrays::indexedBuffers, view.onTheDrive)).differing, 0)
                << "flushes " << flushes << ", " << poseName(view.pose, view.reflections);
        }
    }
}

TEST_F(BatchedDrawingGlTest, BatchingCutsTheDrawCallsAndRaisesNoError) {
    ASSERT_TRUE(loadBay());
    while (glGetError() != GL_NO_ERROR) {
    }
    const TourPose& heaviest = heaviestPose;
    drawStats.drawCalls = 0;
    frameAt(heaviest, false, PoolArrays::plain);
    const int plainCalls = drawStats.drawCalls;
    drawStats.drawCalls = 0;
    frameAt(heaviest, true, PoolArrays::indexedBuffers);
    const int batchedCalls = drawStats.drawCalls;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_GT(plainCalls, 5000);
    EXPECT_LT(batchedCalls * 10, plainCalls);
}

}  // namespace
