// Pier collision: the stations' records and their collision rectangles on the ground plane.
#pragma once

#include <vector>

#include "physics/vector3.h"

// A rectangle in a model's own ground coordinates: u along x, v along z.
struct FootprintKind {
    float uMin, vMin, uMax, vMax;
};

// 0 the land-side pier (molo.ASE at scale 2), 1 a buoy (a point: reachable, never hit),
// 2 the longer pier that runs on into the water (molo2.ASE), 3 the player boat's own hull.
constexpr int footprintKindCount = 4;
extern const FootprintKind footprintKinds[footprintKindCount];

struct PierRecord {
    Vector3 position;
    Vector3 rotation;  // degrees; only the turn about the vertical axis is used
    int pierId = 0;    // the station number reported to the missions
    Vector3 footprint[4];  // corners c0..c3 as (x, z, 0)
};

extern std::vector<PierRecord> pierList;

// Turns a local ground point (u, v) of a placement at (x, z) with turn ry degrees into world (x, z).
void placeGroundPoint(float x, float z, float ry, float u, float v, float& worldX, float& worldZ);

// Stores the placement and computes the footprint corners of the given kind turned by ry.
// A kind outside 0..3 gives a point footprint at the position, like a buoy.
void buildPierRecord(PierRecord& record, float x, float y, float z, float rx, float ry, float rz, int pierId,
                     int footprintKind);
