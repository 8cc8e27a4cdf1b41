// Terrain drawing: the visible patches with the colour texture on unit 0 and the detail on unit 1.
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "models/alpha_test.h"
#include "models/pool_arrays.h"
#include "models/triangle_sieve.h"
#include "models/vertex_pool.h"
#include "models/view_frustum.h"
#include "platform/gl_extensions.h"
#include "resources/texture_loader.h"
#include "world/terrain.h"

namespace {

// The texture name of a slot, or no texture for a slot past the block.
GLuint slotTexture(int slot) { return slot >= 0 && slot < textureSlotCount ? textureNames[slot] : 0; }

void selectTextureUnit(GLenum unit) {
    // Without the extension only unit 0 exists; the startup refuses to run then, so this only
    // keeps a missing entry point from being called.
    if (activeTextureARB) activeTextureARB(unit);
}

// Per patch of the normal copy, its triangles that are not wholly under the water, patch after
// patch, numbered as the pool is bound (translated once, not every frame): with the clip plane
// keeping y >= 0, a triangle whose three corners lie below it is cut away whole, so drawing the
// list gives the same pixels as drawing the patch.
struct AboveWaterList {
    std::uint32_t poolSize = 0;  // the pool it was built from; 0: not built
    PoolArrays boundAs = PoolArrays::plain;
    std::vector<std::uint32_t> vertices;
    std::vector<int> patchStart;  // patch p's triangles from patchStart[p] to patchStart[p + 1]
};
AboveWaterList aboveWater;

const AboveWaterList& aboveWaterList() {
    AboveWaterList& list = aboveWater;
    if (list.poolSize == vertexPool.vertexCount && list.boundAs == poolArraysInUse()) return list;
    list.poolSize = vertexPool.vertexCount;
    list.boundAs = poolArraysInUse();
    list.vertices.clear();
    list.patchStart.clear();
    for (int p = 0; p < terrainPatchCount; ++p) {
        list.patchStart.push_back(int(list.vertices.size()));
        const std::uint32_t first = std::uint32_t(terrain.patchFirstVertex[p]);
        for (std::uint32_t v = first; v + 3 <= first + verticesPerPatch && v + 3 <= vertexPool.vertexCount; v += 3) {
            const float* y = &vertexPool.positions[std::size_t(v) * 3 + 1];
            if (y[0] >= 0 || y[3] >= 0 || y[6] >= 0)
                for (std::uint32_t k = v; k < v + 3; ++k) list.vertices.push_back(boundVertexNumber(k));
        }
    }
    list.patchStart.push_back(int(list.vertices.size()));
    return list;
}

// True while clip plane 0 is on and keeps exactly y >= 0, as the main pass has it under a reflection.
bool clippedAtWater() {
    if (!glIsEnabled(GL_CLIP_PLANE0)) return false;
    double plane[4];
    glGetClipPlane(GL_CLIP_PLANE0, plane);
    return plane[0] == 0 && plane[1] > 0 && plane[2] == 0 && plane[3] == 0;
}

// Patches from firstVertex on, 96 vertices each, both textures bound, unlit. The state around
// the draw is the same for every patch, so a run of consecutive patches is one draw. With
// aboveWaterOnly the run's triangles wholly under the water are left out (normal copy only).
void drawPatches(int firstVertex, int patchCount, int firstPatch = -1, bool aboveWaterOnly = false) {
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    selectTextureUnit(GL_TEXTURE0_ARB);
    glBindTexture(GL_TEXTURE_2D, slotTexture(terrain.textureSlot));
    selectTextureUnit(GL_TEXTURE1_ARB);
    glBindTexture(GL_TEXTURE_2D, slotTexture(terrain.textureSlot + 1));
    glEnable(GL_TEXTURE_2D);
    // Unit 1 modulates unit 0's alpha, so a key-free colour texture leaves every fragment at 0.
    const bool alphaTestOff = switchAlphaTestOffFor(terrain.textureSlot);
    if (aboveWaterOnly) {
        const AboveWaterList& list = aboveWaterList();
        const int from = list.patchStart[firstPatch], to = list.patchStart[firstPatch + patchCount];
        drawPoolBoundList(list.vertices.data() + from, to - from);
    } else {
        drawPoolTriangles(firstVertex, verticesPerPatch * patchCount);
    }
    restoreAlphaTest(alphaTestOff);
    glDisable(GL_TEXTURE_2D);
    selectTextureUnit(GL_TEXTURE0_ARB);
}

// The ground of a patch, or of its mirrored copy (y = -|y|), as a box.
void patchBox(int patch, bool mirrored, float lowest[3], float highest[3]) {
    const float side = terrain.cellSize * cellsPerPatchSide;
    lowest[0] = float(patch % terrainPatchesPerSide) * side;
    lowest[2] = float(patch / terrainPatchesPerSide) * side;
    highest[0] = lowest[0] + side;
    highest[2] = lowest[2] + side;
    const float low = terrain.patchLowest[patch], high = terrain.patchHighest[patch];
    if (!mirrored) {
        lowest[1] = low, highest[1] = high;
    } else {
        lowest[1] = -std::max(std::fabs(low), std::fabs(high));
        highest[1] = low <= 0 && high >= 0 ? 0 : -std::min(std::fabs(low), std::fabs(high));
    }
}

// Every visible patch, each on its own as listed or, batched, in runs of consecutive patches in
// the view, which draw the same triangles. Depth-tested and unblended (the main pass), the runs go
// nearest first, so the renderer can reject the hidden ground behind them before shading it: the
// nearest ground wins a pixel whatever the order, and the patches share their edges exactly, so no
// pixel sees two ground triangles at one depth. The mirrored copy, blended over itself, keeps the
// list order.
void drawVisiblePatches(int copyOffset, bool mirrored) {
    if (!batchedDrawing) {
        for (const VisiblePatch& visible : terrain.visiblePatches)
            drawPatches(terrain.patchFirstVertex[visible.patch] + copyOffset, 1);
        return;
    }
    const ViewFrustum frustum = currentViewFrustum();
    const bool aboveWaterOnly = !mirrored && triangleSieveEnabled && clippedAtWater();
    struct Run {
        int first, length;
        float nearest;
    };
    static std::vector<Run> runs;
    runs.clear();
    int nextPatch = -1;
    for (const VisiblePatch& visible : terrain.visiblePatches) {
        float lowest[3], highest[3];
        patchBox(visible.patch, mirrored, lowest, highest);
        if (!boxInFrustum(frustum, lowest, highest)) continue;
        if (!runs.empty() && visible.patch == nextPatch) {
            ++runs.back().length;
            runs.back().nearest = std::min(runs.back().nearest, visible.distance);
        } else {
            runs.push_back({visible.patch, 1, visible.distance});
        }
        nextPatch = visible.patch + 1;
    }
    if (!mirrored && triangleSieveEnabled)
        std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
    for (const Run& run : runs)
        drawPatches(terrain.patchFirstVertex[run.first] + copyOffset, run.length, run.first, aboveWaterOnly);
}

}  // namespace

void drawTerrain() {
    glDisable(GL_LIGHTING);
    // Seen from above the cells run clockwise, so front-face culling drops the ground seen from below.
    glEnable(GL_CULL_FACE);
    drawVisiblePatches(0, false);
    glDisable(GL_CULL_FACE);
}

void drawMirroredTerrain() {
    glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR);
    drawVisiblePatches(mirroredCopyOffset, true);
}
