// Vertex pool: the one store of renderable triangles that models and terrain append to at startup.
#pragma once

#include <cstdint>
#include <vector>

// Four parallel arrays of unindexed triangle vertices. They only grow, and only during startup:
// the startup sequence hands them to OpenGL as client arrays once everything is loaded, and an
// append after that would move the arrays under OpenGL's pointers.
struct VertexPool {
    std::vector<float> positions;   // x, y, z per vertex, world or model units, y up
    std::vector<float> normals;     // x, y, z per vertex, as the file gave them
    std::vector<float> texCoords0;  // u, v per vertex for texture unit 0 (the object's texture)
    std::vector<float> texCoords1;  // u, v per vertex for texture unit 1 (the terrain's detail)
    std::uint32_t vertexCount = 0;  // vertices held by each of the four arrays
    std::vector<std::uint32_t> appendStarts;  // the first vertex of every grow, in order

    // Grows all four arrays by count zero-filled vertices, keeping the old contents, and returns
    // the index of the first new vertex (the old vertexCount), which it also notes in appendStarts.
    std::uint32_t grow(std::uint32_t count);

    // Writes one vertex that an earlier grow made room for.
    void setVertex(std::uint32_t index, const float position[3], const float normal[3], const float texCoord0[2],
                   const float texCoord1[2]);
};

extern VertexPool vertexPool;

struct DrawnVertices;
// The description of a glDrawArrays over count pool vertices from first, for noteDraw.
DrawnVertices poolVertices(int first, int count);
