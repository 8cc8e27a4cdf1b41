// View frustum: the six planes of the current projection, for skipping what cannot reach the screen.
#pragma once

// Planes a x + b y + c z + d >= 0 for the inside, in the coordinates vertices are submitted in
// (the modelview matrix is the identity and every transform sits on the projection matrix).
struct ViewFrustum {
    double planes[6][4];
    double clip[16];      // the column-major matrix the planes came from
    double viewport[4];   // x, y, width, height in pixels; width 0: not known
};

// The frustum of a column-major projection matrix, and of the projection matrix as it stands now.
ViewFrustum frustumOfMatrix(const float m[16]);
ViewFrustum currentViewFrustum();

// False only when the sphere, or the box, lies wholly outside one plane (with a small margin for
// rounding), so nothing it holds could reach the screen. True when in doubt.
bool sphereInFrustum(const ViewFrustum& frustum, float x, float y, float z, float radius);
// True when no pixel centre (i + 1/2) lies between window coordinates low and high, even with a
// sixteenth of a pixel added on either side: the rasterizer snaps corners to 1/256 of a pixel, so
// nothing spanning only that stretch can cover a centre, whatever the driver's rounding.
bool noPixelCentreBetween(double low, double high);

// True only when the sphere lies wholly in front of the eye and its outline on the screen is so
// small that no pixel centre lies within it (with a margin for rounding), so nothing it holds
// could write a pixel. False when in doubt or when the viewport is not known.
bool sphereCoversNoPixel(const ViewFrustum& frustum, float x, float y, float z, float radius);
bool boxInFrustum(const ViewFrustum& frustum, const float lowest[3], const float highest[3]);
