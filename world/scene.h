// Scene: one frame of the world, from the sky box to the 2D overlay space.
#pragma once

// Updates visibility (and the boat while the game runs), places the camera and draws the sky,
// the reflection, the terrain, the scenery, the boat, the water and the surf, then leaves the
// 800 x 600 overlay space (origin top left, y down) set up on the projection matrix.
void renderScene();

// What the game draws over the scene in overlay space at the end of every frame in which inGame
// is true (the HUD). Set by the game at startup; nothing is drawn while it is null.
extern void (*drawGameOverlay)();

// The passes of a frame, in the order they are drawn: start is the visibility update (with the
// boat's), the camera and the clear. The mirrored ones are left out when the reflections are off;
// the overlay pass ends the frame.
enum class ScenePass { start, sky, mirroredGround, mirroredInstances, ground, instances, water, overlay };
constexpr int scenePassCount = 8;

constexpr unsigned flushAfter(ScenePass pass) { return 1u << unsigned(pass); }

// The passes after which the frame is flushed (flushAfter bits; the overlay pass always ends with
// one): the driver may start on the pass while the next is sent, and the pictures stay the same
// bit for bit. 0 flushes only at the end of the frame.
extern unsigned passFlushes;
constexpr unsigned defaultPassFlushes =
    flushAfter(ScenePass::sky) | flushAfter(ScenePass::mirroredGround) | flushAfter(ScenePass::instances);

// Called at the end of each pass with its OpenGL work sent. Null in the game; the render
// benchmark sets it to time the passes one by one.
extern void (*afterScenePass)(ScenePass pass);

// Loads the chase camera's perspective, turn and position onto the projection matrix, with the
// modelview matrix the identity.
void setCameraProjection();

// Loads the 2D overlay projection: 800 x 600 units, origin top left, y growing downwards.
void setOverlayProjection();
