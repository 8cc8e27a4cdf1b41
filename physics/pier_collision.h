// Pier collision: the stations' records, their collision rectangles on the ground plane, and the
// boat's collision and arrival test against them.
#pragma once

#include <vector>

#include "physics/vector3.h"

struct Boat;

// A rectangle in a model's own ground coordinates: u along x, v along z.
struct FootprintKind {
    float uMin, vMin, uMax, vMax;
};

// 0 the land-side pier (molo.ASE at scale 2), 1 a buoy (a point: reachable, never hit),
// 2 the longer pier that runs on into the water (molo2.ASE), 3 the player boat's own hull.
constexpr int footprintKindCount = 4;
extern const FootprintKind footprintKinds[footprintKindCount];

// A boat nearer than this to a station's position and slower than dockingSpeed has arrived there.
constexpr float dockingRadius = 60.0f;
constexpr float dockingSpeed = 10.0f;

// A station the boat can dock at and collide with: a pier or a buoy as the startup placed it.
struct PierRecord {
    Vector3 position;
    Vector3 rotation;  // degrees; only the turn about the vertical axis is used
    int pierId = 0;    // the station number reported to the missions
    Vector3 footprint[4];  // corners c0..c3 as (x, z, 0)
};

// Every station in placement order; filled by the startup's placeBuiltInScenery, tested by the
// boat every frame.
extern std::vector<PierRecord> pierList;

// Turns a local ground point (u, v) of a placement at (x, z) with turn ry degrees into world (x, z).
void placeGroundPoint(float x, float z, float ry, float u, float v, float& worldX, float& worldZ);

// Stores the placement and computes the footprint corners of the given kind turned by ry.
// A kind outside 0..3 gives a point footprint at the position, like a buoy.
void buildPierRecord(PierRecord& record, float x, float y, float z, float rx, float ry, float rz, int pierId,
                     int footprintKind);

// True when the ground point (x, z) lies strictly inside the record's footprint quadrilateral:
// a point on an edge or a corner is outside, and a point footprint (a buoy) holds nothing.
bool footprintHolds(const PierRecord& pier, float x, float z);

// One record against the boat (the player boat unless told otherwise), after the boat's move:
// 1. the first of the four hull corners (of the pose after the move) inside the footprint sets
//    collisionFlag, which the boat clears only after every record has been tested;
// 2. while collisionFlag is set, from whichever record or from the playing-area limits, two
//    lines go to the diagnostic log: "!!! EXTERNI KOLIZE S MOLEM : " and the station number,
//    then five blanks and the boat's x, z and heading separated by " : ";
// 3. a boat within dockingRadius of the record's position and slower than dockingSpeed (both
//    strict) reports the station through boatLinks.reportArrival, in every update it stays so.
void testPierCollision(const PierRecord& pier, Boat& boat);
void testPierCollision(const PierRecord& pier);
