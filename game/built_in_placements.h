// Built-in placements: the fixed scenery of the bay, one table that the startup places and the
// content generator and the tests read.
#pragma once

// How a placement gets its height: y as written, or y above the ground under (x, z).
enum class PlacementHeight { Fixed, Ground };

struct BuiltInPlacement {
    const char* name;   // what it is, unique: "short pier 0", "buoy 5", "bar behind pier 1", "wreck"...
    const char* model;  // the model file, loaded at scale
    float scale;
    float x, y, z;
    PlacementHeight height;
    float rotationX, rotationY, rotationZ;  // degrees
    int pierId;         // station number of the pier record it gets, -1 for none
    int footprintKind;  // that record's rectangle kind: 0 short pier, 1 buoy, 2 long pier
    bool vehicle;       // also entry 0 of the vehicle models (the aircraft), the powerboats after it
};

// In the startup's order: short piers 0 1 2 3 4 6 8, long piers 2 3 4 6 8, the two bars, buoys
// 5 7 9, the rocks under buoy 7, the wreck with its crates and stones, the aircraft under buoy 9,
// the lighthouse and the big rocks. Rows of one model follow each other.
constexpr int builtInPlacementCount = 27;
extern const BuiltInPlacement builtInPlacements[builtInPlacementCount];

// The row of that name; null when there is none.
const BuiltInPlacement* findBuiltInPlacement(const char* name);
