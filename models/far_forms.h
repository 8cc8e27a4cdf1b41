// Far forms: the far plants of many patches, turned to the heading on the processor and merged
// into one array per texture, so a whole pass of them costs a few draw calls.
#pragma once

#include <vector>

struct ViewFrustum;

// Makes the merged arrays hold the far ranges of every vegetation instance on the listed patches
// (in list order), each at its position turned by heading degrees about the vertical axis, as
// drawInstanceFar places it. On a patch whose entry in mainCardOnly is true a far range of two
// crossed cards (four triangles) keeps only its first, main card. Rebuilt only when the heading,
// the list, the flags or the patches' instance lists changed.
void prepareFarForms(const std::vector<int>& patches, const std::vector<bool>& mainCardOnly, float heading);

// Draws what prepareFarForms holds: per texture, one indexed call per run of listed patches whose
// plants lie in the frustum, unlit, unculled, with clip plane 0 at y >= 0 (what every far
// instance's own plane amounts to once its position is added). Leaves lighting off, face
// culling off and clip plane 0 at y >= 0.
void drawFarForms(const ViewFrustum& frustum);
