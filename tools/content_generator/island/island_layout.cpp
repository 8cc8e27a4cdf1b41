// Island layout: the placements the game makes from its built-in table, seen from the ground.
#include "island/island_layout.h"

#include <cmath>

#include "physics/pier_collision.h"

const StationPlacement stationPlacements[stationPlacementCount] = {
    {0, 7372, 3806, 0, 0},  {1, 4345, 660, 0, 0},   {2, 6378, 1440, 90, 0}, {3, 1662, 2376, 90, 0},
    {4, 2768, 7641, 0, 0},  {6, 6435, 3276, 90, 0}, {8, 5401, 6649, 0, 0},  {2, 6303, 1454, 90, 2},
    {3, 1736, 2390, 270, 2}, {4, 2754, 7578, 0, 2}, {6, 6350, 3290, 90, 2}, {8, 5387, 6574, 0, 2},
    {5, 5100, 3161, 0, 1},  {7, 900, 5850, 0, 1},   {9, 7235, 7126, 0, 1},
};

const FixedObject fixedObjects[fixedObjectCount] = {
    {"bar behind pier 1", 4345, 445}, {"bar behind pier 0", 7372, 4000}, {"lighthouse", 5376, 1920},
    {"big rocks", 4288, 4800},        {"wreck", 5100, 3161},             {"aircraft", 7235, 7126},
};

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

void stationFootprint(const StationPlacement& station, GroundPoint corners[4]) {
    PierRecord record;
    buildPierRecord(record, station.x, 0, station.z, 0, station.rotationY, 0, station.pierId, station.footprintKind);
    for (int i = 0; i < 4; ++i) corners[i] = {record.footprint[i].x, record.footprint[i].y};
}

void computePierShores(PierShore shores[pierShoreCount]) {
    int count = 0;
    for (const StationPlacement& shortPier : stationPlacements) {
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
        for (const StationPlacement& longPier : stationPlacements) {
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
            const FixedObject& bar = shortPier.pierId == 1 ? fixedObjects[0] : fixedObjects[1];
            const GroundPoint barPoint = {bar.x, bar.z};
            const bool aIsLand = distanceBetween(endA, barPoint) < distanceBetween(endB, barPoint);
            landEnd = aIsLand ? endA : endB;
            seaEnd = aIsLand ? endB : endA;
        }
        const float length = distanceBetween(landEnd, seaEnd);
        const GroundPoint seaward = {(seaEnd.x - landEnd.x) / length, (seaEnd.z - landEnd.z) / length};

        // The reach is the farthest corner of either part of the station along the seaward line.
        float reach = length;
        for (const StationPlacement& part : stationPlacements) {
            if (part.pierId != shortPier.pierId || part.footprintKind == 1) continue;
            GroundPoint partCorners[4];
            stationFootprint(part, partCorners);
            for (const GroundPoint& p : partCorners) {
                const float along = (p.x - landEnd.x) * seaward.x + (p.z - landEnd.z) * seaward.z;
                if (along > reach) reach = along;
            }
        }
        shores[count++] = {shortPier.pierId, landEnd, seaward, reach};
    }
}
