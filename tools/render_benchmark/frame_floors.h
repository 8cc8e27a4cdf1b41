// Frame floors: one frame's triangles caught in world space and drawn again with the fewest calls.
#pragma once

#include <cstdint>
#include <vector>

struct FloorVertex {
    float position[3];  // world space: the draw's own transform already applied
    float normal[3];
    float texCoord0[2];
    float texCoord1[2];
};

// The OpenGL state one draw ran with; two draws with equal states can share one call.
struct DrawState {
    unsigned texture0 = 0;
    unsigned texture1 = 0;  // 0: texture unit 1 off
    bool lighting = false, cullFace = false, clipPlane = false, blend = false, depthTest = false;
    int blendSource = 0, blendDestination = 0;
    double plane[4] = {};  // clip plane 0 in world space (not part of the comparison)
    bool sameAs(const DrawState& other) const;
};

struct CapturedDraw {
    DrawState state;
    int firstTriangle = 0;
    int triangleCount = 0;
};

struct CapturedFrame {
    std::vector<FloorVertex> vertices;  // three per triangle, in drawing order
    std::vector<CapturedDraw> draws;
    int triangleCount() const { return static_cast<int>(vertices.size() / 3); }
};

// Catches every draw of the frames drawn until endCapture. camera is the projection matrix of
// the frame's camera (column-major), which maps world space to the screen.
void beginCapture(CapturedFrame& frame, const float camera[16]);
void endCapture();

// Which triangles put a pixel into the finished picture: the captured draws are replayed in order
// with each triangle's number as its colour, and the numbers left in the picture are read back.
// A blended draw over depth-tested ground (the water, the spray) shows whatever lies under it,
// so its triangles count whole and it writes no number.
std::vector<bool> trianglesOnScreen(const CapturedFrame& frame, const float camera[16]);

// The captured triangles (only those marked in keep, when given) grouped by state in the order
// the states first appear; indexed: each group's exactly equal vertices merged and drawn by index.
struct FloorBatch {
    DrawState state;
    std::vector<FloorVertex> vertices;
    std::vector<std::uint32_t> indices;  // empty: the vertices in order
    unsigned vertexBuffer = 0, indexBuffer = 0;  // the same in buffer objects, once uploaded
};
std::vector<FloorBatch> buildFloor(const CapturedFrame& frame, const std::vector<bool>* keep, bool indexed);

// Copies each batch into static buffer objects, as the fastest way the driver has to draw them
// again and again; without buffer objects the batches stay client arrays.
void uploadFloor(std::vector<FloorBatch>& batches);
void releaseFloor(std::vector<FloorBatch>& batches);

// Clears and draws the batches, one call each, with the camera projection.
void drawFloor(const std::vector<FloorBatch>& batches, const float camera[16]);
