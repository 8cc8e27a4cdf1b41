// Test support: the ground rectangles of piers, buoys and the boat's hull, by the game's rules.
#pragma once

#include <vector>

// A point on the ground plane (world x and z).
struct FlatPoint {
    float x, z;
};

// Four corners c0..c3 of a rectangle on the ground, in the game's corner order.
struct Footprint {
    FlatPoint corners[4];
};

// Footprint kinds: 0 the short pier (molo.ASE at scale 2), 1 a buoy (all corners on its
// position), 2 the long pier (molo2.ASE), 3 the boat's hull.
constexpr int shortPierKind = 0, buoyKind = 1, longPierKind = 2, hullKind = 3;

// The rectangle of a kind turned by rotationY degrees about the vertical axis and moved to
// (x, z): local (u, v) lands at (x + c u - s v, z + s u + c v) with theta = -rotationY degrees.
Footprint kindFootprint(int kind, float x, float z, float rotationY);

// The boat's hull at (x, z) with the given heading, corners in the order the boat keeps them.
Footprint hullFootprint(float x, float z, float heading);

// The game's corner test: a hull corner hits when it lies strictly inside the footprint, so a point
// on an edge or a corner, or anywhere in a buoy's point footprint, is no hit.
bool cornerTestHits(const Footprint& footprint, FlatPoint p);

// Plain geometry: p inside the rectangle or on its border.
bool insideFootprint(const Footprint& footprint, FlatPoint p);

// Whether two rectangles share any point (separating-axis test).
bool footprintsOverlap(const Footprint& a, const Footprint& b);

// Shortest distance from p to the rectangle (0 inside).
float distanceToFootprint(const Footprint& footprint, FlatPoint p);

// One pier or buoy record of the game's built-in placements.
struct StationRecord {
    int pierId;
    float x, z;
    float rotationY;
    int kind;
};
// The game builds 15 records: piers 0 1 2 3 4 6 8 (short), 2 3 4 6 8 (long), buoys 5 7 9.
constexpr int builtInStationCount = 15;
// The rows of the game's built-in placements that get a record, in the order the game builds them.
const std::vector<StationRecord>& builtInStations();

// The ground point of the game's built-in placement of that name; a failed test when there is none.
FlatPoint placementPoint(const char* name);

// Heading -> forward unit direction on the ground, -(sin h, cos h).
FlatPoint forwardOf(float heading);
