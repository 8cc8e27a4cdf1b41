// Sky pictures: one sky seen in every direction, painted onto the faces of the sky box so that
// neighbouring faces meet without a seam.
#pragma once

#include "toolkit/canvas.h"

// The faces in the order the sky box loads them after the top: each names where its texels lie
// on the box (half size 1 across, half height 0.5 up, y up, the water plane at y = 0).
enum class SkyFace { top, back, front, right, left, floor };

// The point on the box's face for texture coordinates (s, t), as the sky box maps them.
void skyFacePoint(SkyFace face, float s, float t, float& x, float& y, float& z);
// The colour of the sky (or, below the horizon, of the distant sea) seen along a direction.
Colour skyColour(float x, float y, float z);
// Paints one face; every texel shows the sky in the direction of its point on the box.
Canvas paintSkyFace(SkyFace face, int width, int height);
// A panorama of the horizon all round (s = 0 looking along -z, turning towards +x), sky above.
Canvas paintSkyPanorama(int width, int height);
