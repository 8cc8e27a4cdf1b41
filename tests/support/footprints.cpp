// Test support: pier, buoy and hull rectangles, the game's corner test and plain geometry on them.
#include "support/footprints.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "game/built_in_placements.h"
#include "physics/pier_collision.h"

namespace {

// Builds ground rectangles for piers, buoys and the hull and answers geometric questions about
// them. Corners come from the game's buildPierRecord, and cornerTestHits hands them back to the
// game's footprintHolds. insideFootprint, footprintsOverlap and distanceToFootprint work out their
// answers here instead, and the last two both rely on insideFootprint. The only thing kept between
// calls is the station list, filled on first use.
constexpr float degreesToRadians = 0.017453292f;

float cross(FlatPoint p, FlatPoint q) { return p.x * q.z - p.z * q.x; }
FlatPoint minus(FlatPoint a, FlatPoint b) { return {a.x - b.x, a.z - b.z}; }

// Projects p on the line through a and b and clamps t to 0..1, so past an end the distance is to
// that end. With p (5, 3), a (0, 0), b (4, 0), t = 20 / 16 clamps to 1 and the result is hypot(1,
// 3), about 3.16. A zero-length segment takes t = 0, which avoids dividing by zero.
float distanceToSegment(FlatPoint p, FlatPoint a, FlatPoint b) {
    const float ex = b.x - a.x, ez = b.z - a.z;
    const float length2 = ex * ex + ez * ez;
    const float t = length2 > 0 ? std::clamp(((p.x - a.x) * ex + (p.z - a.z) * ez) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + t * ex), p.z - (a.z + t * ez));
}

// Projects the corners on an axis and returns the covered interval.
void project(const Footprint& f, FlatPoint axis, float& lo, float& hi) {
    // The interval starts inside out, so the first corner sets both ends.
    lo = 1e30f;
    hi = -1e30f;
    for (const FlatPoint& c : f.corners) {
        const float d = c.x * axis.x + c.z * axis.z;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

}  // namespace

const std::vector<StationRecord>& builtInStations() {
    // Filled by the first call only, so the returned reference stays valid and later calls see the
    // same list.
    static const std::vector<StationRecord> stations = [] {
        std::vector<StationRecord> list;
        for (const BuiltInPlacement& p : builtInPlacements)
            if (p.pierId >= 0) list.push_back({p.pierId, p.x, p.z, p.rotationY, p.footprintKind});
        return list;
    }();
    return stations;
}

FlatPoint placementPoint(const char* name) {
    const BuiltInPlacement* placement = findBuiltInPlacement(name);
    if (!placement) {
        // ADD_FAILURE marks the test failed but does not stop it, so the caller goes on with the
        // origin.
        ADD_FAILURE() << "no built-in placement \"" << name << "\"";
        return {0, 0};
    }
    return {placement->x, placement->z};
}
Footprint kindFootprint(int kind, float x, float z, float rotationY) {
    // The game's own record builder, so the tests check the rectangles the game collides with.
    PierRecord record;
    buildPierRecord(record, x, 0, z, 0, rotationY, 0, 0, kind);
    Footprint f;
    // The record keeps ground z in the y of its footprint corners; cornerTestHits does the
    // reverse.
    for (int i = 0; i < 4; ++i) f.corners[i] = {record.footprint[i].x, record.footprint[i].y};
    return f;
}

Footprint hullFootprint(float x, float z, float heading) { return kindFootprint(hullKind, x, z, heading); }

bool cornerTestHits(const Footprint& f, FlatPoint p) {
    PierRecord record;
    for (int i = 0; i < 4; ++i) record.footprint[i] = Vector3(f.corners[i].x, f.corners[i].z, 0);
    return footprintHolds(record, p.x, p.z);
}

bool insideFootprint(const Footprint& f, FlatPoint p) {
    // Inside a convex quad when p is on the same side of all four edges (either winding).
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        // A point on an edge gives 0 and sets neither flag, which is why the border counts as
        // inside.
        const float side = cross(minus(f.corners[(i + 1) % 4], f.corners[i]), minus(p, f.corners[i]));
        if (side > 0) anyPositive = true;
        if (side < 0) anyNegative = true;
    }
    return !(anyPositive && anyNegative);
}

bool footprintsOverlap(const Footprint& a, const Footprint& b) {
    const Footprint* shapes[2] = {&a, &b};
    for (const Footprint* shape : shapes) {
        for (int i = 0; i < 4; ++i) {
            const FlatPoint edge = minus(shape->corners[(i + 1) % 4], shape->corners[i]);
            // The edge turned by a quarter. It is not normalised, because both shapes are
            // projected on the same axis and the scale does not change the comparison.
            const FlatPoint axis = {-edge.z, edge.x};
            if (axis.x == 0 && axis.z == 0) continue;
            float aLo, aHi, bLo, bHi;
            project(a, axis, aLo, aHi);
            project(b, axis, bLo, bHi);
            // Strict comparisons: intervals 0..2 and 2..5 are not separated, so rectangles that
            // merely touch overlap.
            if (aHi < bLo || bHi < aLo) return false;
        }
    }
    // Degenerate shapes (a buoy's point) have no axes of their own; test the point directly.
    for (const Footprint* shape : shapes) {
        const Footprint& other = shape == &a ? b : a;
        bool degenerate = true;
        for (int i = 1; i < 4; ++i)
            if (shape->corners[i].x != shape->corners[0].x || shape->corners[i].z != shape->corners[0].z) degenerate = false;
        if (degenerate) return insideFootprint(other, shape->corners[0]);
    }
    return true;
}

float distanceToFootprint(const Footprint& f, FlatPoint p) {
    if (insideFootprint(f, p)) return 0;
    float best = 1e30f;
    for (int i = 0; i < 4; ++i) best = std::min(best, distanceToSegment(p, f.corners[i], f.corners[(i + 1) % 4]));
    return best;
}

FlatPoint forwardOf(float heading) {
    // Heading 0 gives (0, -1) and heading 90 about (-1, 0).
    const float h = heading * degreesToRadians;
    return {-std::sin(h), -std::cos(h)};
}
