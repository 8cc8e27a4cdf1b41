// Pool arrays: how the vertex pool is handed to OpenGL, and the one way every drawer draws from it.
#pragma once

#include <cstdint>

enum class PoolArrays {
    plain,           // the pool's own four arrays as client arrays, drawn with glDrawArrays
    indexedClient,   // exactly equal vertices merged, drawn by index from client arrays
    indexedBuffers,  // the same in static buffer objects (OpenGL 1.5), the fastest where it exists
};

// True: the drawers merge, index and cull their draws, leaving the picture as it would be
// otherwise. False: every instance, terrain patch and shore wave is drawn on its own with the
// pool's plain arrays, exactly as listed (the way the tests compare the fast path against).
extern bool batchedDrawing;

// Hands the vertex pool to OpenGL the wanted way; indexedBuffers falls back to indexedClient on
// a driver without buffer objects. Merging and uploading are done once; a later call for the same
// pool only points the arrays again. Nothing may be appended to the pool afterwards. Returns the
// way now in use.
PoolArrays bindPoolArrays(PoolArrays wanted);
PoolArrays poolArraysInUse();

// Points the vertex, normal and both texture-coordinate arrays at the pool again, the way it is
// bound, after something else pointed them elsewhere.
void rebindPoolArrays();

// Draws count pool vertices from first (a whole number of triangles) the way the pool is bound,
// and counts the draw. The same triangles, and the same pixels, whichever way.
void drawPoolTriangles(int first, int count);

struct SieveView;
// drawPoolTriangles without the triangles that cannot put a pixel into the picture as view has it
// (sieveTriangles), the rest in their order: the same pixels. Worth it for small models, whose
// triangles are mostly tiny or facing away; the ground and the far plants, whose triangles mostly
// reach the screen, are cheaper drawn whole. Draws nothing, and counts no draw, when none is left.
void drawPoolTrianglesSieved(int first, int count, const SieveView& view);

// The number pool vertex v has in the arrays the pool is bound with now: v itself while bound
// plain, its merged vertex otherwise. A list translated once can be drawn every frame after.
std::uint32_t boundVertexNumber(std::uint32_t poolVertex);

// Draws the triangles whose corners are the listed vertices (three per triangle, whole triangles
// only), numbered as the pool is bound now (boundVertexNumber), and counts the draw.
void drawPoolBoundList(const std::uint32_t* boundVertices, int count);

// Points the vertex and unit 0 texture-coordinate arrays at the caller's own memory, positions
// (3 floats) and texture coordinates (2 floats) per vertex, for unlit draws without the detail
// unit: the normal and unit 1 arrays are off until endClientArrays points the pool's arrays again.
void beginClientArrays(const float* positions, const float* texCoords0);
// Draws triangles from those arrays, by the given index list or count vertices from first, and
// counts the draw.
void drawClientIndexed(const std::uint32_t* indices, int count);
void drawClientArrays(int first, int count);
// drawClientArrays without the triangles that cannot reach a pixel in the current view.
void drawClientArraysSieved(int first, int count);
void endClientArrays();

// The pool index list of the indexed ways: entry v is the merged vertex that pool vertex v became.
// Empty while the pool is bound plain.
const std::uint32_t* poolIndices();
