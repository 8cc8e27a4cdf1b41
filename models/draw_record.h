// Draw records: every draw call of the scene is counted, and described to a recorder when one is set.
#pragma once

#include <cstdint>

// The vertices one draw call submitted, as the drawing code handed them to OpenGL.
struct DrawnVertices {
    unsigned mode = 0;                       // GL_TRIANGLES, GL_TRIANGLE_STRIP or GL_QUADS
    int count = 0;                           // vertices drawn, or indices when indices is set
    const float* positions = nullptr;        // 3 floats per vertex, in the submitted coordinates
    const float* normals = nullptr;          // 3 floats per vertex, or null
    const float* texCoords0 = nullptr;       // 2 floats per vertex
    const float* texCoords1 = nullptr;       // 2 floats per vertex, or null
    const std::uint32_t* indices = nullptr;  // null: the vertices in order
};

// Null in the game. The render benchmark sets it to look at each draw while it happens, with the
// OpenGL state and the matrices of that draw still current.
extern void (*drawRecorder)(const DrawnVertices& drawn);

// Counts one draw call in drawStats and hands it to the recorder, if there is one.
void noteDraw(const DrawnVertices& drawn);
