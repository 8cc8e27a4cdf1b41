// Vertex pool: growing the four parallel arrays and writing vertices into them.
#include "models/vertex_pool.h"

#include <GL/gl.h>

#include <cstddef>

#include "models/draw_record.h"

VertexPool vertexPool;

// Vertex v owns floats 3v to 3v+2 in positions and normals and 2v to 2v+1 in the texture arrays:
// with 6 vertices held, grow(3) returns 6 and resizes them to 27 and 18 floats.
std::uint32_t VertexPool::grow(std::uint32_t count) {
    const std::uint32_t first = vertexCount;
    const std::size_t total = std::size_t(first) + count;
    positions.resize(total * 3, 0.0f);
    normals.resize(total * 3, 0.0f);
    texCoords0.resize(total * 2, 0.0f);
    texCoords1.resize(total * 2, 0.0f);
    vertexCount = static_cast<std::uint32_t>(total);
    // A grow by 0 is noted too, so the same start can appear twice in a row.
    appendStarts.push_back(first);
    return first;
}

void VertexPool::setVertex(std::uint32_t index, const float position[3], const float normal[3],
                           const float texCoord0[2], const float texCoord1[2]) {
    // An index no grow has made room for is dropped silently; the arrays never stretch here.
    if (index >= vertexCount) return;
    const std::size_t i3 = std::size_t(index) * 3, i2 = std::size_t(index) * 2;
    for (int k = 0; k < 3; ++k) {
        positions[i3 + k] = position[k];
        normals[i3 + k] = normal[k];
    }
    for (int k = 0; k < 2; ++k) {
        texCoords0[i2 + k] = texCoord0[k];
        texCoords1[i2 + k] = texCoord1[k];
    }
}

// The pointers already start at vertex first, and a later grow may reallocate the arrays and leave
// them dangling.
DrawnVertices poolVertices(int first, int count) {
    DrawnVertices drawn;
    drawn.mode = GL_TRIANGLES;
    drawn.count = count;
    drawn.positions = vertexPool.positions.data() + std::size_t(first) * 3;
    drawn.normals = vertexPool.normals.data() + std::size_t(first) * 3;
    drawn.texCoords0 = vertexPool.texCoords0.data() + std::size_t(first) * 2;
    drawn.texCoords1 = vertexPool.texCoords1.data() + std::size_t(first) * 2;
    return drawn;
}
