// Triangle sieve: before a draw, drops the triangles that cannot put a single pixel into the picture.
#pragma once

#include <cstdint>
#include <vector>

// What decides whether a triangle can reach a pixel: the transform to clip space, the viewport,
// which windings are culled and the one user clip plane the scene uses.
struct SieveView {
    double clip[16] = {};  // column-major, submitted coordinates to clip space (projection x modelview)
    double eye[16] = {};   // column-major, submitted coordinates to eye space (the modelview)
    double viewport[4] = {0, 0, 800, 600};  // x, y, width, height in pixels
    bool cullsFront = false, cullsBack = false;
    bool frontIsCounterClockwise = true;
    bool clipPlaneOn = false;
    double plane[4] = {};  // clip plane 0 in eye space: a point with plane . eye < 0 is cut away
};

// The view as the OpenGL state stands now (matrices, viewport, culling, clip plane 0): eight queries.
SieveView currentSieveView();

// What stays the same through a pass of many models, read once: the modelview, the viewport, the
// cull mode, the front face and whether clip plane 0 is on. Only while the modelview is the
// identity (as the scene keeps it) can a model's view be made from it without asking OpenGL again.
struct SievePass {
    SieveView base;
    bool cullsFrontWhenOn = false, cullsBackWhenOn = false;
    bool modelviewIsIdentity = false;
};
SievePass currentSievePass();

// A model's view within the pass: the projection matrix as it stands now (one query), culling on
// or off, and clip plane 0 as last set to plane while the modelview was the identity. Without an
// identity modelview, currentSieveView().
SieveView sieveViewInPass(const SievePass& pass, bool cullingOn, const double plane[4]);

// Appends to kept the three corners (as given) of each triangle of corners (three per triangle,
// numbers into positions, 3 floats each) that may put a pixel into the picture, in order. A triangle
// is dropped only when it certainly writes nothing: wholly outside one side of the view volume,
// wholly cut away by the clip plane, facing a culled way, or so small that its bounding box holds
// no pixel centre. Every test keeps a margin, so rounding in the driver cannot turn a dropped
// triangle into a visible one; a triangle reaching behind the eye is only dropped by the first two
// tests. Returns the number of triangles kept.
int sieveTriangles(const SieveView& view, const float* positions, const std::uint32_t* corners, int cornerCount,
                   std::vector<std::uint32_t>& kept);

// True while the drawers sieve their triangles (the default); false draws every triangle as listed,
// which the tests compare against: the pictures are the same bit for bit. The same switch covers
// the other savings that change no pixel: skipping a whole model whose outline falls between
// pixel centres, the ground's under-water triangles left out under a clipped water line, the sky
// box's sides left out of the rows its floor paints over, the alpha test switched off around
// draws with key-free textures, and the depth-tested ground drawn nearest first.
extern bool triangleSieveEnabled;
