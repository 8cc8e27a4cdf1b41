// Model drawing: transforms, clip planes and one bind and draw call per mesh range.
#include "models/model_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <unordered_map>

#include "models/alpha_test.h"
#include "models/far_forms.h"
#include "models/level_of_detail.h"
#include "models/particles.h"
#include "models/pool_arrays.h"
#include "models/triangle_sieve.h"
#include "models/vertex_pool.h"
#include "models/view_frustum.h"
#include "physics/boat.h"
#include "resources/texture_loader.h"

std::vector<ModelInstance> vegetationLists[terrainPatchCount];
std::vector<ModelInstance> sceneryLists[terrainPatchCount];
std::vector<ModelInstance> vehicleModels;

namespace {

// With the modelview matrix the identity, the plane acts on the model's own coordinates: it
// keeps local y >= -offset, which for an unrotated model at height offset is the part above water.
double clipPlaneSet[4] = {0, 1, 0, 0};  // clip plane 0 as setClipPlane last set it

void setClipPlane(float offset) {
    const double plane[4] = {0, 1, 0, offset};
    glClipPlane(GL_CLIP_PLANE0, plane);
    for (int k = 0; k < 4; ++k) clipPlaneSet[k] = plane[k];
}

// While drawPatchesInView draws a pass: what the sieve needs of it, read once, and whether face
// culling is on for the instance being drawn; otherwise null, and each model asks OpenGL afresh.
const SievePass* passInDraw = nullptr;
bool cullingInPass = false;

// Batched, the triangles of a model that cannot reach a pixel are dropped first: seen from afar
// most of a small model's triangles are too small to cover a pixel centre, or face away.
void drawRanges(const std::vector<MeshRange>& ranges) {
    const bool sieve = batchedDrawing && triangleSieveEnabled && !ranges.empty();
    SieveView view;
    if (sieve) view = passInDraw ? sieveViewInPass(*passInDraw, cullingInPass, clipPlaneSet) : currentSieveView();
    for (const MeshRange& range : ranges) {
        glBindTexture(GL_TEXTURE_2D, textureNames[range.textureSlot]);
        // Most scenery (rocks, piers, buildings, the boats) has no colour-keyed texel.
        const bool alphaTestOff = batchedDrawing && switchAlphaTestOffFor(range.textureSlot);
        if (sieve)
            drawPoolTrianglesSieved(range.firstVertex, range.vertexCount, view);
        else
            drawPoolTriangles(range.firstVertex, range.vertexCount);
        restoreAlphaTest(alphaTestOff);
    }
}

// How far a range's vertices reach from the model's origin; the rotations of a placement turn
// about that origin, so a sphere of this radius at the position holds the placed model.
float rangeReach(const MeshRange& range) {
    static std::unordered_map<std::uint64_t, float> known;
    const std::uint64_t key = std::uint64_t(std::uint32_t(range.firstVertex)) << 32 | std::uint32_t(range.vertexCount);
    auto found = known.find(key);
    if (found != known.end()) return found->second;
    float reach = 0;
    for (int k = 0; k < range.vertexCount; ++k) {
        const std::size_t v = std::size_t(range.firstVertex) + k;
        if (v >= vertexPool.vertexCount) break;
        const float* p = &vertexPool.positions[v * 3];
        reach = std::max(reach, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]));
    }
    known.emplace(key, reach);
    return reach;
}

float nearReach(const ModelInstance& instance) {
    float reach = 0;
    for (const MeshRange& range : instance.nearRanges) reach = std::max(reach, rangeReach(range));
    return reach;
}

// The near reach of every instance of a list, kept beside it; rebuilt when the list's size changed.
const std::vector<float>& reachesOf(const std::vector<ModelInstance>& list, std::vector<float>& reaches) {
    if (reaches.size() != list.size()) {
        reaches.clear();
        for (const ModelInstance& instance : list) reaches.push_back(nearReach(instance));
    }
    return reaches;
}

std::vector<float> vegetationReaches[std::size(vegetationLists)];
std::vector<float> sceneryReaches[std::size(sceneryLists)];

// drawInstanceNear, or, when the instance cannot reach a pixel, only what it leaves behind: clip
// plane 0 at y >= 0 and no face culling. tracesLeft tells whether that state already stands (after
// a drawn or skipped instance, until the caller changes it), so most skipped instances cost no call.
void drawNearInView(const ModelInstance& instance, float reach, const ViewFrustum& frustum, bool cullingOn,
                    bool& tracesLeft) {
    cullingInPass = cullingOn;
    const Vector3& at = instance.position;
    // Between pixel centres it could only write nothing; the sieve's switch covers this test too.
    const bool tooSmall = triangleSieveEnabled && sphereCoversNoPixel(frustum, at.x, at.y, at.z, reach);
    if (sphereInFrustum(frustum, at.x, at.y, at.z, reach) && !tooSmall) {
        drawInstanceNear(instance);
    } else if (!tracesLeft) {
        setClipPlane(0);
        glDisable(GL_CULL_FACE);
    }
    tracesLeft = true;
}

}  // namespace

void drawInstanceNear(const ModelInstance& instance) {
    glPushMatrix();
    glTranslatef(instance.position.x, instance.position.y, instance.position.z);
    glRotatef(instance.rotation.x, 1, 0, 0);
    glRotatef(instance.rotation.y, 0, 1, 0);
    glRotatef(instance.rotation.z, 0, 0, 1);
    setClipPlane(instance.position.y);
    drawRanges(instance.nearRanges);
    glPopMatrix();
    setClipPlane(0);
    glDisable(GL_CULL_FACE);
}

void drawInstanceFar(const ModelInstance& instance) {
    setClipPlane(instance.position.y);
    glPushMatrix();
    glTranslatef(instance.position.x, instance.position.y, instance.position.z);
    glRotatef(playerBoat.orientation.y, 0, 1, 0);
    drawRanges(instance.farRanges);
    glPopMatrix();
    setClipPlane(0);
}

void drawPatchInstances(int patch, float distance, bool litPass) {
    glDisable(GL_CULL_FACE);
    if (litPass) glDisable(GL_LIGHTING);
    const bool near = distance < nearDistance;
    for (const ModelInstance& plant : vegetationLists[patch]) {
        if (near)
            drawInstanceNear(plant);
        else
            drawInstanceFar(plant);
    }
    if (litPass) glEnable(GL_LIGHTING);
    // Loaded models have their winding reversed by the axis exchange, so front faces are culled.
    glEnable(GL_CULL_FACE);
    for (const ModelInstance& thing : sceneryLists[patch]) drawInstanceNear(thing);
}

void drawPatchesInView(const std::vector<PatchInView>& patches, bool litPass) {
    if (!batchedDrawing) {
        for (const PatchInView& p : patches) drawPatchInstances(p.patch, p.distance, litPass);
        return;
    }
    const ViewFrustum frustum = currentViewFrustum();
    static std::vector<int> farPatches;
    static std::vector<bool> mainCardOnly;
    farPatches.clear();
    mainCardOnly.clear();
    for (const PatchInView& p : patches)
        if (!(p.distance < nearDistance)) {
            farPatches.push_back(p.patch);
            mainCardOnly.push_back(levelOfDetailEnabled && p.distance > oneCardDistance);
        }
    prepareFarForms(farPatches, mainCardOnly, playerBoat.orientation.y);
    drawFarForms(frustum);
    if (litPass) glEnable(GL_LIGHTING);

    // The far forms leave clip plane 0 at y >= 0 and culling off, as a skipped instance would.
    bool tracesLeft = true;
    const SievePass pass = currentSievePass();
    passInDraw = &pass;
    for (const PatchInView& p : patches) {
        glDisable(GL_CULL_FACE);
        if (litPass) glDisable(GL_LIGHTING);
        if (p.distance < nearDistance) {
            const auto& plants = vegetationLists[p.patch];
            const auto& reaches = reachesOf(plants, vegetationReaches[p.patch]);
            for (std::size_t i = 0; i < plants.size(); ++i)
                drawNearInView(plants[i], reaches[i], frustum, false, tracesLeft);
        }
        if (litPass) glEnable(GL_LIGHTING);
        glEnable(GL_CULL_FACE);
        tracesLeft = false;
        const auto& things = sceneryLists[p.patch];
        const auto& reaches = reachesOf(things, sceneryReaches[p.patch]);
        // Culling stays on until the first instance, drawn or skipped, leaves it off.
        for (std::size_t i = 0; i < things.size(); ++i)
            drawNearInView(things[i], reaches[i], frustum, !tracesLeft, tracesLeft);
    }
    passInDraw = nullptr;
}

void rockBoat(Boat& boat) {
    boat.rockAngle += boat.rockRising ? 0.02f : -0.02f;
    if (boat.rockAngle > 1 || boat.rockAngle < -1) boat.rockRising = !boat.rockRising;
}

void drawBoat(Boat& boat) {
    glDisable(GL_LIGHTING);
    glPushMatrix();
    rockBoat(boat);
    glTranslatef(boat.position.x, boat.position.y, boat.position.z);
    glRotatef(boat.orientation.x + boat.rockAngle, 1, 0, 0);
    glRotatef(boat.orientation.y, 0, 1, 0);
    glRotatef(boat.orientation.z + boat.rockAngle, 0, 0, 1);
    if (boat.modelIndex >= 0 && boat.modelIndex < static_cast<int>(vehicleModels.size()))
        drawInstanceNear(vehicleModels[boat.modelIndex]);
    // The spray is drawn in the boat's own frame, so it follows the hull's pose.
    if (boat.engineRunning || boat.engineStarting || boat.engineStopping) runParticles(boatParticles);
    glPopMatrix();
}
