// Scene: one frame of the world, from the sky box to the 2D overlay space.
#pragma once

// Updates visibility (and the boat while the game runs), places the camera and draws the sky,
// the reflection, the terrain, the scenery, the boat, the water and the surf, then leaves the
// 800 x 600 overlay space (origin top left, y down) set up on the projection matrix.
void renderScene();

// What the game draws over the scene in overlay space at the end of every frame in which inGame
// is true (the HUD). Set by the game at startup; nothing is drawn while it is null.
extern void (*drawGameOverlay)();

// Loads the chase camera's perspective, turn and position onto the projection matrix, with the
// modelview matrix the identity.
void setCameraProjection();

// Loads the 2D overlay projection: 800 x 600 units, origin top left, y growing downwards.
void setOverlayProjection();
