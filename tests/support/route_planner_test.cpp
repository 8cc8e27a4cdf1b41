// Tests for the route planner on small made-up bays: round an island, out of a dead-end inlet
// backwards, past a pier, and no way into a closed lake.
#include "support/route_planner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float chartSize = 2048;
constexpr float land = 10, sea = -20;

// A square island from 800 to 1250 on both axes.
float islandBay(float x, float z) { return x > 800 && x < 1250 && z > 800 && z < 1250 ? land : sea; }

// Land everywhere east of x = 1000, except an inlet 160 wide (z 940 .. 1100) that runs to x = 1500:
// far too narrow for the boat to turn round in.
float inletBay(float x, float z) {
    if (x < 1000) return sea;
    return x < 1500 && z > 940 && z < 1100 ? sea : land;
}

// A ring of land round a lake: water inside 700 .. 1300, land in a band around it.
float lakeBay(float x, float z) {
    const bool inLake = x > 700 && x < 1300 && z > 700 && z < 1300;
    const bool inRing = x > 500 && x < 1500 && z > 500 && z < 1500;
    return inRing && !inLake ? land : sea;
}

float openSea(float, float) { return sea; }

PierRecord pier(float x, float z, float turn, int id, int kind) {
    PierRecord record;
    buildPierRecord(record, x, -10, z, 0, turn, 0, id, kind);
    return record;
}

RoutePose pose(float x, float z, float heading) {
    RoutePose p;
    p.x = x;
    p.z = z;
    p.heading = heading;
    return p;
}

// Every pose keeps the margins, and no stretch turns tighter than the planning radius.
void expectDrivable(const WaterChart& chart, const Route& route, const RouteLimits& limits) {
    ASSERT_TRUE(route.found);
    ASSERT_GE(route.poses.size(), 2u);
    for (size_t k = 1; k < route.poses.size(); ++k) {
        const RoutePose &a = route.poses[k - 1], &b = route.poses[k];
        const float length = std::hypot(b.x - a.x, b.z - a.z);
        const float turned = std::fabs(b.heading - a.heading) * 0.017453292f;
        EXPECT_LE(turned, length / limits.turnRadius * 1.01f + 1e-4f) << "pose " << k;
        EXPECT_GE(shoreDistanceAt(chart, b.x, b.z), limits.shoreMargin) << "pose " << k << " at " << b.x << ", " << b.z;
        EXPECT_GE(pierClearance(chart, b.x, b.z, b.heading), limits.pierMargin) << "pose " << k;
    }
}

float distanceToPier(const RoutePose& p, const PierRecord& pier) {
    return std::hypot(p.x - pier.position.x, p.z - pier.position.z);
}

TEST(RoutePlannerTest, GoesRoundAnIslandAndEndsNearTheStation) {
    const PierRecord buoy = pier(1600, 1025, 0, 5, 1);
    const WaterChart chart = chartWater(islandBay, {buoy}, chartSize);
    // Heading 90 faces west; the buoy lies due east, behind the island.
    const Route route = planRoute(chart, pose(400, 1025, 270), 5);
    const RouteLimits limits;
    expectDrivable(chart, route, limits);
    EXPECT_LT(distanceToPier(route.poses.back(), buoy), limits.goalRadius);
    bool passedBeside = false;
    for (const RoutePose& p : route.poses) passedBeside = passedBeside || (p.x > 900 && p.x < 1150);
    EXPECT_TRUE(passedBeside);
    for (const RoutePose& p : route.poses) EXPECT_FALSE(p.reverse) << "open water needs no backing";
}

TEST(RoutePlannerTest, BacksOutOfAnInletTooNarrowToTurnIn) {
    // Far enough off that backing all the way costs more than stopping once and turning.
    const PierRecord buoy = pier(200, 1850, 0, 7, 1);
    const WaterChart chart = chartWater(inletBay, {buoy}, chartSize);
    // Deep in the inlet, bow to its end (heading 270 faces east).
    const Route route = planRoute(chart, pose(1380, 1020, 270), 7);
    RouteLimits limits;
    limits.shoreMargin = 36;
    ASSERT_TRUE(route.found);
    EXPECT_TRUE(route.poses[1].reverse) << "it can only back out";
    int switches = 0;
    for (size_t k = 1; k < route.poses.size(); ++k) switches += route.poses[k].reverse != route.poses[k - 1].reverse;
    EXPECT_EQ(switches, 1) << "back out once, then forwards";
    EXPECT_FALSE(route.poses.back().reverse);
    EXPECT_LT(distanceToPier(route.poses.back(), buoy), limits.goalRadius);
    for (const RoutePose& p : route.poses) EXPECT_GE(shoreDistanceAt(chart, p.x, p.z), limits.shoreMargin);
}

TEST(RoutePlannerTest, KeepsTheHullClearOfAPierOnTheWay) {
    // A long pier (kind 2, 100 along z) right across the straight line to a station beyond it.
    const PierRecord across = pier(1000, 1000, 0, 1, 2);
    const PierRecord target = pier(1400, 1000, 0, 2, 1);
    const WaterChart chart = chartWater(openSea, {across, target}, chartSize);
    const Route route = planRoute(chart, pose(600, 1000, 270), 2);
    const RouteLimits limits;
    expectDrivable(chart, route, limits);
    EXPECT_LT(distanceToPier(route.poses.back(), target), limits.goalRadius);
}

TEST(RoutePlannerTest, FindsNoWayIntoAClosedLakeOrToAStationThatIsNotThere) {
    const PierRecord inLake = pier(1000, 1000, 0, 3, 1);
    const WaterChart chart = chartWater(lakeBay, {inLake}, chartSize);
    RouteLimits limits;
    limits.maxExpansions = 200000;
    EXPECT_FALSE(planRoute(chart, pose(200, 200, 0), 3, limits).found);
    EXPECT_FALSE(planRoute(chart, pose(200, 200, 0), 4, limits).found);
}

TEST(RoutePlannerTest, ChartsTheDistanceToTheNearestShore) {
    const WaterChart chart = chartWater(islandBay, {}, chartSize);
    struct Case {
        float x, z, nearest;  // the distance from the island's edge
    };
    const Case cases[] = {{1000, 1000, 0}, {700, 1000, 100}, {1000, 1450, 200}, {500, 500, 424}};
    for (const Case& c : cases)
        EXPECT_NEAR(shoreDistanceAt(chart, c.x, c.z), c.nearest, chart.cellSize) << c.x << ", " << c.z;
    EXPECT_EQ(shoreDistanceAt(chart, -10, 100), 0) << "off the chart";
}

}  // namespace
