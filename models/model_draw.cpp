// Model drawing: transforms, clip planes and one bind and draw call per mesh range.
#include "models/model_draw.h"

#include <GL/gl.h>

#include "common/draw_stats.h"
#include "models/particles.h"
#include "physics/boat.h"
#include "resources/texture_loader.h"

std::vector<ModelInstance> vegetationLists[terrainPatchCount];
std::vector<ModelInstance> sceneryLists[terrainPatchCount];
std::vector<ModelInstance> vehicleModels;

namespace {

// With the modelview matrix the identity, the plane acts on the model's own coordinates: it
// keeps local y >= -offset, which for an unrotated model at height offset is the part above water.
void setClipPlane(float offset) {
    const double plane[4] = {0, 1, 0, offset};
    glClipPlane(GL_CLIP_PLANE0, plane);
}

void drawRanges(const std::vector<MeshRange>& ranges) {
    for (const MeshRange& range : ranges) {
        glBindTexture(GL_TEXTURE_2D, textureNames[range.textureSlot]);
        glDrawArrays(GL_TRIANGLES, range.firstVertex, range.vertexCount);
        ++drawStats.drawCalls;
    }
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
