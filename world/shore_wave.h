// Shore waves: one strip of surf for every terrain triangle that crosses the water level.
#pragma once

#include <vector>

#include "physics/vector3.h"

struct ShoreWave {
    Vector3 shore0;  // where the edge from the lone vertex to the first other vertex meets y = 0
    Vector3 shore1;  // the same on the edge to the second other vertex
    Vector3 land0;   // the point at y = 1 on the first edge's line: the landward end of the surf
    Vector3 land1;
    Vector3 sea0;  // land0 mirrored through shore0, at y = 0.1: the seaward end
    Vector3 sea1;
    // Working vertices, refreshed from phase at every draw.
    Vector3 seaCopyA0, seaCopyA1;
    Vector3 crestA0, crestA1;  // shore + phase * (land - shore)
    Vector3 seaCopyB0, seaCopyB1;
    Vector3 crestB0, crestB1;  // shore + (1 - phase) * (land - shore)
    int textureSlot = 0;       // slot of wave.bmp
    float phase = 0;           // 0 at the shore line, 1 at the landward end
    bool rising = false;
    float lift = 0;  // added to every drawn vertex's y
};

// Every wave is built in this record and appended as a copy, so all share its slot and lift.
extern ShoreWave shoreWaveTemplate;
// Filled in terrain order while the terrain loads.
extern std::vector<ShoreWave> shoreWaves;

// Loads "data/textures/wave.bmp" into the next slot for the template and sets its lift.
void loadShoreWaveTexture();

// Appends a wave for triangle (a, b, c) if its heights lie strictly on both sides of y = 0.
void buildShoreWave(Vector3 a, Vector3 b, Vector3 c);
