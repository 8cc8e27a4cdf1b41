// Model drawing: placed models in near and far form, the per-patch instance lists, the boats.
#pragma once

#include <vector>

#include "common/terrain_grid.h"
#include "models/model_instance.h"

struct Boat;

// Vegetation beyond this distance from the boat is drawn in its far form.
constexpr float nearDistance = 100.0f;

// One list per terrain patch, indexed like the patches, filled once at startup.
extern std::vector<ModelInstance> vegetationLists[terrainPatchCount];
extern std::vector<ModelInstance> sceneryLists[terrainPatchCount];
// 0 the aircraft (never drawn), 1 the player's powerboat, 2 the larger one behind the menu.
extern std::vector<ModelInstance> vehicleModels;

// Draws nearRanges with the instance's own placement; clip plane 0 keeps what lies above the
// water while it draws and is set back to y >= 0 afterwards; leaves face culling off.
void drawInstanceNear(const ModelInstance& instance);

// Draws farRanges at the instance's position turned to the player's heading, so a flat far form
// always shows the camera the same side.
void drawInstanceFar(const ModelInstance& instance);

// Draws one visible patch: vegetation (near below nearDistance, far otherwise) unlit and unculled,
// then the scenery, lit in the real pass (litPass true) and unlit in the reflection.
void drawPatchInstances(int patch, float distance, bool litPass);

// One visible patch as the terrain's culling lists it: its index and its distance from the boat.
struct PatchInView {
    int patch;
    float distance;
};

// Draws the vegetation and the scenery of the patches for one pass, with the picture and the
// state left behind of drawPatchInstances on each of them in list order. With batchedDrawing it
// gets there faster: the far forms of all far patches are drawn merged (drawFarForms) before the
// patches, and an instance whose bounding sphere lies outside the view is not drawn, although its
// draw's traces are left (clip plane 0 at y >= 0, no face culling) for the instances after it.
// With levelOfDetailEnabled as well, the far plants of a patch beyond oneCardDistance show their
// main card only.
void drawPatchesInView(const std::vector<PatchInView>& patches, bool litPass);

// One rocking step: 0.02 degrees per call, turning round beyond +-1.
void rockBoat(Boat& boat);

// Draws the boat's model rocking on the water and, while its engine runs, its spray.
void drawBoat(Boat& boat);
