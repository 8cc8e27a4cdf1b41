// Pier collision: footprint kinds, the record list and the footprint construction.
#include "physics/pier_collision.h"

#include <cmath>

const FootprintKind footprintKinds[footprintKindCount] = {
    {-23.0318f, -29.884f, -5.38001f, 26.9925f},
    {0, 0, 0, 0},
    {-10.294f, -56.3741f, 9.706f, 43.6259f},
    {-5.45916f, -26.2655f, 3.795f, 4.02911f},
};

std::vector<PierRecord> pierList;

void placeGroundPoint(float x, float z, float ry, float u, float v, float& worldX, float& worldZ) {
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
