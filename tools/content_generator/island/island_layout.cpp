// Island layout: the placements the game makes from its built-in table, seen from the ground.
#include "island/island_layout.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/built_in_placements.h"

#include "physics/pier_collision.h"

// Turns the built-in placement table into ground positions for shaping the heightmap. Both lists
// are built on first call and kept, so the returned references stay valid. Each short pier's
// footprint is then set against its long pier or its bar to find which end meets the land, which
// way the sea lies and how far the station reaches.
const std::vector<StationPlacement>& stationPlacements() {
    static const std::vector<StationPlacement> stations = [] {
        std::vector<StationPlacement> list;
        for (const BuiltInPlacement& p : builtInPlacements)
            if (p.pierId >= 0) list.push_back({p.pierId, p.x, p.z, p.rotationY, p.footprintKind});
        return list;
    }();
    return stations;
}

// An unknown name ends the program, so callers need no check. The height stamps call this while
// statics are initialised, so that can happen before main.
GroundPoint placementPoint(const char* name) {
    const BuiltInPlacement* placement = findBuiltInPlacement(name);
    if (!placement) {
        std::fprintf(stderr, "content generator: no built-in placement \"%s\"\n", name);
        std::exit(1);
    }
    return {placement->x, placement->z};
}

const std::vector<FixedObject>& fixedObjects() {
    static const std::vector<FixedObject> objects = [] {
        // The order matters: computePierShores takes the two bars by index, 0 for pier 1 and 1 for
        // pier 0.
        const char* const names[fixedObjectCount] = {"bar behind pier 1", "bar behind pier 0", "lighthouse",
                                                     "big rocks",         "wreck",             "aircraft"};
        std::vector<FixedObject> list;
        for (const char* name : names) {
            const GroundPoint point = placementPoint(name);
            list.push_back({name, point.x, point.z});
        }
        return list;
    }();
    return objects;
}

// The second and third poses share their points with the last two height stamps, which pull the
// ground there to -12; move them together.
const BoatPose boatPoses[boatPoseCount] = {
    {6420, 3272, 90},
    {4270, 1080, 200},
    {4350, 1186, 60},
};

namespace {

GroundPoint centreOf(const GroundPoint c[4]) {
    return {(c[0].x + c[1].x + c[2].x + c[3].x) / 4, (c[0].z + c[1].z + c[2].z + c[3].z) / 4};
}

float distanceBetween(GroundPoint a, GroundPoint b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

// The record's footprint is flat, so its y is the ground's z.
void stationFootprint(const StationPlacement& station, GroundPoint corners[4]) {
    PierRecord record;
    buildPierRecord(record, station.x, 0, station.z, 0, station.rotationY, 0, station.pierId, station.footprintKind);
    for (int i = 0; i < 4; ++i) corners[i] = {record.footprint[i].x, record.footprint[i].y};
}

// The table must hold exactly pierShoreCount entries of footprintKind 0: they fill shores in table
// order, and designedHeight reads every slot.
void computePierShores(PierShore shores[pierShoreCount]) {
    int count = 0;
    for (const StationPlacement& shortPier : stationPlacements()) {
        if (shortPier.footprintKind != 0) continue;
        GroundPoint corners[4];
        stationFootprint(shortPier, corners);
        // The two short ends of the rectangle: c0-c1 and c2-c3.
        const GroundPoint endA = {(corners[0].x + corners[1].x) / 2, (corners[0].z + corners[1].z) / 2};
        const GroundPoint endB = {(corners[2].x + corners[3].x) / 2, (corners[2].z + corners[3].z) / 2};

        // The land end is the one away from the long pier that runs on into the water; a pier
        // without one has its bar on the land behind it.
        GroundPoint away = {0, 0};
        bool haveLongPier = false;
        for (const StationPlacement& longPier : stationPlacements()) {
            if (longPier.footprintKind == 2 && longPier.pierId == shortPier.pierId) {
                GroundPoint longCorners[4];
                stationFootprint(longPier, longCorners);
                away = centreOf(longCorners);
                haveLongPier = true;
            }
        }
        GroundPoint landEnd, seaEnd;
        if (haveLongPier) {
            const bool aIsLand = distanceBetween(endA, away) > distanceBetween(endB, away);
            landEnd = aIsLand ? endA : endB;
            seaEnd = aIsLand ? endB : endA;
        } else {
            const FixedObject& bar = shortPier.pierId == 1 ? fixedObjects()[0] : fixedObjects()[1];
            const GroundPoint barPoint = {bar.x, bar.z};
            // The test is the reverse of the one above, because a bar stands on the land side and
            // the long pier on the sea side.
            const bool aIsLand = distanceBetween(endA, barPoint) < distanceBetween(endB, barPoint);
            landEnd = aIsLand ? endA : endB;
            seaEnd = aIsLand ? endB : endA;
        }
        // Dividing by the length makes seaward a unit vector, so the dot products here and in
        // shapePier come out in world units.
        const float length = distanceBetween(landEnd, seaEnd);
        const GroundPoint seaward = {(seaEnd.x - landEnd.x) / length, (seaEnd.z - landEnd.z) / length};

        // The reach is the farthest corner of either part of the station along the seaward line.
        float reach = length;
        for (const StationPlacement& part : stationPlacements()) {
            if (part.pierId != shortPier.pierId || part.footprintKind == 1) continue;
            GroundPoint partCorners[4];
            stationFootprint(part, partCorners);
            for (const GroundPoint& p : partCorners) {
                // With the land end at (100, 50) and seaward (0, 1), a corner at (110, 130) gives
                // 80; its 10 units sideways do not count.
                const float along = (p.x - landEnd.x) * seaward.x + (p.z - landEnd.z) * seaward.z;
                if (along > reach) reach = along;
            }
        }
        shores[count++] = {shortPier.pierId, landEnd, seaward, reach};
    }
}
