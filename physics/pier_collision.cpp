// Pier collision: footprint kinds, the record list, the footprint construction and the boat's test.
#include "physics/pier_collision.h"

#include <cmath>

#include "common/diagnostic_log.h"
#include "physics/boat.h"

// Places rectangular footprints on the ground plane and tests the boat against them.
// buildPierRecord picks a rectangle from this table and turns its corners into world space once;
// testPierCollision then checks the boat's stored hull corners against them and separately
// measures the distance for an arrival. A hit is kept in the boat's collisionFlag, which is only
// raised here, so it carries over to the next record tested.
const FootprintKind footprintKinds[footprintKindCount] = {
    {-23.0318f, -29.884f, -5.38001f, 26.9925f},
    {0, 0, 0, 0},
    {-10.294f, -56.3741f, 9.706f, 43.6259f},
    {-5.45916f, -26.2655f, 3.795f, 4.02911f},
};

std::vector<PierRecord> pierList;

void placeGroundPoint(float x, float z, float ry, float u, float v, float& worldX, float& worldZ) {
    // The negated degree-to-radian factor turns +u towards -z for a positive ry: with ry 90, (u,
    // v) = (1, 0) lands at (x, z - 1).
    const float theta = ry * -0.017453292f;
    const float c = std::cos(theta), s = std::sin(theta);
    worldX = x + c * u - s * v;
    worldZ = z + s * u + c * v;
}

void buildPierRecord(PierRecord& record, float x, float y, float z, float rx, float ry, float rz, int pierId,
                     int footprintKind) {
    record.position = Vector3(x, y, z);
    record.rotation = Vector3(rx, ry, rz);
    record.pierId = pierId;
    const bool known = footprintKind >= 0 && footprintKind < footprintKindCount;
    const FootprintKind kind = known ? footprintKinds[footprintKind] : footprintKinds[1];
    const float corners[4][2] = {
        {kind.uMin, kind.vMin}, {kind.uMax, kind.vMin}, {kind.uMax, kind.vMax}, {kind.uMin, kind.vMax}};
    for (int i = 0; i < 4; ++i) {
        float wx, wz;
        placeGroundPoint(x, z, ry, corners[i][0], corners[i][1], wx, wz);
        record.footprint[i] = Vector3(wx, wz, 0);
    }
}

bool footprintHolds(const PierRecord& pier, float x, float z) {
    // Strictly on the same side of all four edges, whichever way the corners wind. The products
    // are formed in double, so a point on an edge gives exactly zero and counts as outside.
    bool anyPositive = false, anyNegative = false;
    // In a point footprint the first edge has no length, so side is 0 and the loop returns false
    // at once.
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = pier.footprint[i];
        const Vector3& b = pier.footprint[(i + 1) % 4];
        // Corners keep world z in their y member, hence z against a.y.
        const double side = (double(b.x) - a.x) * (double(z) - a.y) - (double(b.y) - a.y) * (double(x) - a.x);
        if (side > 0) anyPositive = true;
        else if (side < 0) anyNegative = true;
        else return false;
    }
    // A zero has already returned, so at least one flag is set; both set means the point lies
    // beyond some edge.
    return anyPositive != anyNegative;
}

void testPierCollision(const PierRecord& pier, Boat& boat) {
    for (const Vector3& corner : boat.hullCorners) {
        if (footprintHolds(pier, corner.x, corner.y)) {
            boat.collisionFlag = true;
            break;
        }
    }
    if (boat.collisionFlag) {
        diagnosticLog << "!!! EXTERNI KOLIZE S MOLEM : " << pier.pierId << std::endl;
        diagnosticLog << "     " << boat.position.x << " : " << boat.position.z << " : " << boat.orientation.y
                      << std::endl;
    }
    const float dx = pier.position.x - boat.position.x;
    const float dz = pier.position.z - boat.position.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    // Forward speed is negative, so its magnitude counts: -5 is slow enough, -15 is not.
    if (distance < dockingRadius && std::fabs(boat.speed) < dockingSpeed && boatLinks.reportArrival)
        boatLinks.reportArrival(pier.pierId);
}

void testPierCollision(const PierRecord& pier) { testPierCollision(pier, playerBoat); }
