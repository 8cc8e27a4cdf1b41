// Scene: the order of one frame's drawing. Every transform goes onto the projection matrix and the
// modelview stays the identity, so light positions and clip planes work in submitted coordinates.
#include "world/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "common/game_flags.h"
#include "models/model_draw.h"
#include "physics/boat.h"
#include "world/camera.h"
#include "world/shore_wave.h"
#include "world/sky_box.h"
#include "world/terrain.h"
#include "world/water.h"

void (*drawGameOverlay)() = nullptr;
void (*afterScenePass)(ScenePass pass) = nullptr;
unsigned passFlushes = defaultPassFlushes;

namespace {

// A flush hands the renderer what is sent so far: a software renderer shades it on its own
// threads while this one goes on sending the next pass. The order of the drawing stays as it is.
void endPass(ScenePass pass) {
    if (pass != ScenePass::overlay && (passFlushes & flushAfter(pass))) glFlush();
    if (afterScenePass) afterScenePass(pass);
}

}  // namespace

void setCameraProjection() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 4.0 / 3.0, 1.0, 100000.0);
    glRotatef(camera.tilt, 1, 0, 0);
    glRotatef(camera.yaw, 0, 1, 0);
    glTranslatef(-camera.eyeX, -camera.eyeY, -camera.eyeZ);
}

namespace {

void drawVisibleInstances(bool litPass) {
    static std::vector<PatchInView> patches;
    patches.clear();
    for (const VisiblePatch& visible : terrain.visiblePatches) patches.push_back({visible.patch, visible.distance});
    drawPatchesInView(patches, litPass);
}

Boat& shownBoat() { return inGame ? playerBoat : menuBoat; }

void drawReflection() {
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    drawMirroredTerrain();
    endPass(ScenePass::mirroredGround);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);

    // Mirror in the water plane; the clip plane drops what would poke up through the surface.
    glScalef(1, -1, 1);
    glEnable(GL_CLIP_PLANE0);
    glEnable(GL_CULL_FACE);
    drawVisibleInstances(false);
    glDisable(GL_CULL_FACE);
    drawBoat(shownBoat());
    glDisable(GL_LIGHTING);
    glDisable(GL_CLIP_PLANE0);
    const double aboveWater[4] = {0, 1, 0, 0};
    glClipPlane(GL_CLIP_PLANE0, aboveWater);
    glScalef(1, -1, 1);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    endPass(ScenePass::mirroredInstances);
}

void drawWorld() {
    glEnable(GL_DEPTH_TEST);
    // With the reflection drawn, only ground above the water may cover it.
    if (reflectionsEnabled) glEnable(GL_CLIP_PLANE0);
    drawTerrain();
    endPass(ScenePass::ground);
    glDisable(GL_CLIP_PLANE0);
    glEnable(GL_LIGHTING);
    drawVisibleInstances(true);
    if (reflectionsEnabled) glDisable(GL_CLIP_PLANE0);
    glDisable(GL_CULL_FACE);
    drawBoat(shownBoat());
    glDisable(GL_LIGHTING);
    endPass(ScenePass::instances);
}

}  // namespace

void setOverlayProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 0, 600, -1, 1);
    glScalef(1, -1, 1);
    glTranslatef(0, -600, 0);
}

void renderScene() {
    updateVisibility();
    placeCamera();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setCameraProjection();

    glEnable(GL_LIGHT0);
    glBlendFunc(GL_ONE_MINUS_SRC_COLOR, GL_SRC_COLOR);
    const float lightPosition[4] = {2500, 5000, 2500, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glDisable(GL_LIGHTING);
    endPass(ScenePass::start);

    drawSkyBox();
    endPass(ScenePass::sky);
    if (reflectionsEnabled) drawReflection();
    drawWorld();

    drawWater();
    glDisable(GL_BLEND);
    drawShoreWaves(shoreWaves);
    endPass(ScenePass::water);

    setOverlayProjection();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    // The HUD is drawn here, in overlay space, while the game runs.
    if (inGame && drawGameOverlay) drawGameOverlay();
    glPopMatrix();
    glFlush();
    endPass(ScenePass::overlay);
}
