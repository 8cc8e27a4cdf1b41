// Model instances: drawable ranges of the vertex pool and the placed models that own them.
#pragma once

#include <cstdint>
#include <vector>

#include "physics/vector3.h"

// One mesh object of a model file: a run of whole triangles in the vertex pool and its texture.
struct MeshRange {
    std::int32_t firstVertex = 0;  // pool index of the first vertex
    std::int32_t vertexCount = 0;  // three per face
    std::int32_t textureSlot = 0;  // slot in textureNames to bind while drawing
};

// A loaded model and its placement. Copies are deep: each copy owns its own range lists.
struct ModelInstance {
    std::vector<MeshRange> nearRanges;  // the form drawn near the viewer (load slot 0)
    std::vector<MeshRange> farRanges;   // the simpler form drawn far away (load slot 1)
    Vector3 position = Vector3(0, 0, 0);
    Vector3 rotation = Vector3(0, 0, 0);  // degrees about X, then Y, then Z, after the translation
};

// The startup sequence resets this one instance, loads a model into it, places it and copies it
// into the instance lists.
extern ModelInstance instanceTemplate;

// Empties both range lists and zeroes the rotation; the position keeps its value.
void resetModelInstance(ModelInstance& instance);
