// OpenGL tests for model drawing: the near/far choice per patch and the state left behind.
#include "models/model_draw.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "common/draw_stats.h"
#include "support/gl_window.h"

namespace {

// A plant whose near form has two ranges and whose far form has one, so the draw count tells
// which form was drawn.
ModelInstance plantWithBothForms() {
    ModelInstance plant;
    plant.nearRanges = {{0, 3, 0}, {3, 3, 0}};
    plant.farRanges = {{6, 3, 0}};
    return plant;
}

int drawCallsFor(int patch, float distance) {
    drawStats.drawCalls = 0;
    drawPatchInstances(patch, distance, true);
    return drawStats.drawCalls;
}

TEST(ModelDrawGlTest, VegetationIsFarFromExactlyNearDistance) {
    ASSERT_TRUE(openTestWindow());
    const int patch = 77;
    vegetationLists[patch] = {plantWithBothForms()};
    struct Case {
        float distance;
        int drawCalls;
    };
    const Case cases[] = {{0, 2}, {99.9f, 2}, {100, 1}, {5000, 1}};
    for (const Case& c : cases) EXPECT_EQ(drawCallsFor(patch, c.distance), c.drawCalls) << c.distance;

    // A flower has no far form: beyond the near distance it is not drawn at all.
    ModelInstance flower;
    flower.nearRanges = {{0, 3, 0}};
    vegetationLists[patch] = {flower};
    EXPECT_EQ(drawCallsFor(patch, 99), 1);
    EXPECT_EQ(drawCallsFor(patch, 100), 0);
    vegetationLists[patch].clear();
}

TEST(ModelDrawGlTest, NearDrawingLeavesTheWaterPlaneAndNoCulling) {
    ASSERT_TRUE(openTestWindow());
    ModelInstance pier;
    pier.nearRanges = {{0, 3, 0}};
    pier.position = Vector3(10, -10, 20);
    glEnable(GL_CULL_FACE);
    drawInstanceNear(pier);
    double plane[4] = {};
    glGetClipPlane(GL_CLIP_PLANE0, plane);
    EXPECT_EQ(plane[1], 1);
    EXPECT_EQ(plane[3], 0);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

}  // namespace
