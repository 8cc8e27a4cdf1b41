// Island layout: the fixed placements the island is shaped around, and their ground rectangles.
#pragma once

#include <vector>

// A point on the ground plane, world units.
struct GroundPoint {
    float x, z;
};

// One pier or buoy record as the game builds it at startup: station number, placement and
// rectangle kind (0 the short pier, 1 a buoy, 2 the long pier).
struct StationPlacement {
    int pierId;
    float x, z;
    float rotationY;  // degrees about the vertical axis
    int footprintKind;
};

// The rows of the game's built-in placements that get a pier record, in the game's order.
const std::vector<StationPlacement>& stationPlacements();

// The ground point of the game's built-in placement of that name; stops the generator when the
// table has no such row.
GroundPoint placementPoint(const char* name);

// A scenery object the shore must carry or the water must cover, by its placement point.
struct FixedObject {
    const char* name;
    float x, z;
};
constexpr int fixedObjectCount = 6;
// bar behind pier 1, bar behind pier 0, lighthouse, big rocks, wreck, aircraft
const std::vector<FixedObject>& fixedObjects();

// The boat poses the game starts from: new game, startup place and menu backdrop, menu boat.
struct BoatPose {
    float x, z;
    float heading;  // degrees; the boat moves forward along -(sin h, cos h)
};
constexpr int boatPoseCount = 3;
extern const BoatPose boatPoses[boatPoseCount];

// The four corners c0..c3 of a station's rectangle in world (x, z), by the game's rotation rule.
void stationFootprint(const StationPlacement& station, GroundPoint corners[4]);

// Where a pier meets the land: the middle of the land-side end of its short (kind 0) part, the
// unit direction from there out over the water, and how far the pier reaches along it.
struct PierShore {
    int pierId;
    GroundPoint landEnd;
    GroundPoint seaward;
    float reach;
};
constexpr int pierShoreCount = 7;
// Computes the seven pier shores from the placements (piers 0, 1, 2, 3, 4, 6, 8).
void computePierShores(PierShore shores[pierShoreCount]);
