// Tests for the pier collision: which hull corners hit a footprint, the log lines, and arrivals.
#include "physics/pier_collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/diagnostic_log.h"
#include "physics/boat.h"
#include "support/footprints.h"
#include "support/temp_folder.h"

namespace {

// Checks a boat against single pier records: which ground points lie in a footprint, what
// testPierCollision logs, and when it reports an arrival. The fixture points
// boatLinks.reportArrival at this list, so a test reads the reported station numbers from it in
// call order. Footprints and hull corners share one convention, ground x in the first component
// and ground z in the second, while positions are ordinary x, y, z. The collision flag stays on
// the boat from one record to the next, so the order of calls affects the results.
std::vector<int> arrivals;

// Builds a unit square with corners c0 (0, 0), c1 (1, 0), c2 (1, 1) and c3 (0, 1). Its position is
// not set here, so a test that depends on distance must set it.
PierRecord square(int pierId = 0) {
    PierRecord record;
    record.pierId = pierId;
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) record.footprint[i] = Vector3(corners[i][0], corners[i][1], 0);
    return record;
}

// A boat whose four hull corners all sit on one ground point.
Boat boatWithCornersAt(float x, float z) {
    Boat boat;
    for (Vector3& corner : boat.hullCorners) corner = Vector3(x, z, 0);
    return boat;
}

struct PierCollisionTest : ::testing::Test {
    TempFolder folder;
    void SetUp() override {
        arrivals.clear();
        boatLinks = BoatLinks{};
        // The lambda needs no capture because arrivals has static storage.
        boatLinks.reportArrival = [](int pierId) { arrivals.push_back(pierId); };
    }
    void TearDown() override {
        boatLinks = BoatLinks{};
        // TearDown runs before the fixture's members are destroyed, so the log is closed before
        // folder goes away, even when an assertion ended the test early.
        diagnosticLog.close();
    }
    // Closes the log before reading it, so that the lines written so far are in the file. Nothing
    // more can be logged until the log is opened again.
    std::string logText() {
        diagnosticLog.close();
        std::ifstream log(folder.file("out.out"));
        std::stringstream text;
        text << log.rdbuf();
        return text.str();
    }
};

TEST_F(PierCollisionTest, StrictlyInsideTheQuadrilateralIsAHit) {
    struct Case {
        float x, z;
        bool hit;
    };
    const Case cases[] = {
        {0.5f, 0.25f, true}, {0.9f, 0.5f, true}, {0.1f, 0.5f, true},
        {0.5f, 0.9f, true},  // the triangle next to edge c2-c3, which the two line tests miss
        {0.5f, 0.5f, true},  {0.01f, 0.99f, true}, {0.99f, 0.99f, true},
        {0.5f, 0, false},    {1, 0.5f, false},    {0.5f, 1, false}, {0, 0.5f, false},  // on an edge
        {0, 0, false},       {1, 1, false},                                        // on a corner
        {1.5f, 0.5f, false}, {0.5f, -0.1f, false}, {-0.001f, 0.5f, false},
    };
    PierRecord forward = square(), backward = square();
    // Reverses the winding to c3, c2, c1, c0. A test that relied on one sign of the edge products
    // would pass for one order and fail for the other.
    for (int i = 0; i < 4; ++i) backward.footprint[i] = forward.footprint[3 - i];
    for (const Case& c : cases) {
        EXPECT_EQ(footprintHolds(forward, c.x, c.z), c.hit) << c.x << ", " << c.z;
        EXPECT_EQ(footprintHolds(backward, c.x, c.z), c.hit) << c.x << ", " << c.z << " wound the other way";
    }
}

// Takes local points of each station's footprint to the ground with placeGroundPoint and expects
// the built record to agree with them. This catches a rotation or offset that buildPierRecord
// applies differently.
TEST_F(PierCollisionTest, TheGamesPiersHitWhereTheirDeckIsAndBuoysNever) {
    for (const StationRecord& s : builtInStations()) {
        PierRecord record;
        buildPierRecord(record, s.x, -10, s.z, 0, s.rotationY, 0, s.pierId, s.kind);
        const FootprintKind k = footprintKinds[s.kind];
        const float uMid = (k.uMin + k.uMax) / 2, vMid = (k.vMin + k.vMax) / 2;
        // Local points one unit inside and one unit outside each edge, and the deck's middle.
        struct Probe {
            float u, v;
            bool inside;
        };
        // The probes one unit inside an edge count as inside only if a deck is more than one unit
        // wide in both directions.
        const Probe probes[] = {{uMid, vMid, true},        {k.uMin + 1, vMid, true}, {k.uMax - 1, vMid, true},
                                {uMid, k.vMin + 1, true},  {uMid, k.vMax - 1, true}, {k.uMin - 1, vMid, false},
                                {k.uMax + 1, vMid, false}, {uMid, k.vMin - 1, false}, {uMid, k.vMax + 1, false}};
        for (const Probe& p : probes) {
            float x, z;
            placeGroundPoint(s.x, s.z, s.rotationY, p.u, p.v, x, z);
            // For a buoy even the middle of its extent must be outside.
            const bool expected = p.inside && s.kind != buoyKind;
            EXPECT_EQ(footprintHolds(record, x, z), expected)
                << "station " << s.pierId << " kind " << s.kind << " at local " << p.u << ", " << p.v;
        }
    }
}

TEST_F(PierCollisionTest, FirstCornerInsideRaisesTheFlagAndLogsThePose) {
    ASSERT_TRUE(openDiagnosticLog(folder.file("out.out").c_str()));
    PierRecord pier = square(6);
    pier.position = Vector3(500, 0, 500);  // far away: no arrival
    Boat boat = boatWithCornersAt(5, 5);
    // The other three corners stay at (5, 5), outside the unit square, so the hit can come only
    // from this one.
    boat.hullCorners[2] = Vector3(0.5f, 0.9f, 0);
    boat.position = Vector3(6420, 1.5f, 3272.5f);
    boat.orientation = Vector3(0, 90, 0);
    testPierCollision(pier, boat);
    EXPECT_TRUE(boat.collisionFlag);
    // The second line holds position x, position z and the turn about y. The height of 1.5 is not
    // logged.
    EXPECT_EQ(logText(), "!!! EXTERNI KOLIZE S MOLEM : 6\n     6420 : 3272.5 : 90\n");
    EXPECT_TRUE(arrivals.empty());
}

// A record logs whenever the flag is up after its own corner test, and testPierCollision does not
// lower it. With hits {false, true, false, false} record 0 is silent, record 1 raises the flag,
// and 2 and 3 log without being hit.
TEST_F(PierCollisionTest, ARaisedFlagMakesEveryLaterRecordLog) {
    struct Case {
        bool flagBefore;
        std::vector<bool> hits;  // whether the boat's corners lie in each record, in list order
        std::string logged;      // the station numbers whose two lines were written
    };
    const Case cases[] = {
        {false, {false, true, false, false}, "1 2 3 "},
        {false, {false, false, false}, ""},
        {true, {false, false, false}, "0 1 2 "},  // raised by the playing-area limits last frame
        {false, {true, true}, "0 1 "},
    };
    for (const Case& c : cases) {
        // Opening must start the file empty: the second case expects no lines although the first
        // wrote three pairs to the same name.
        ASSERT_TRUE(openDiagnosticLog(folder.file("out.out").c_str()));
        Boat boat = boatWithCornersAt(0.5f, 0.5f);
        boat.collisionFlag = c.flagBefore;
        for (size_t i = 0; i < c.hits.size(); ++i) {
            PierRecord pier = square(static_cast<int>(i));
            if (!c.hits[i])
                for (Vector3& corner : pier.footprint) corner.x += 10;
            // Hits are decided by the footprint alone, so moving the position away does not change
            // them.
            pier.position = Vector3(1000, 0, 1000);
            testPierCollision(pier, boat);
        }
        std::istringstream lines(logText());
        std::string line, logged;
        while (std::getline(lines, line)) {
            const std::string head = "!!! EXTERNI KOLIZE S MOLEM : ";
            // Keeps only the station number, so a head line ending in 1 adds "1 ". Other lines
            // must be pose lines, which begin with five spaces.
            if (line.compare(0, head.size(), head) == 0) logged += line.substr(head.size()) + " ";
            else EXPECT_EQ(line.compare(0, 5, "     "), 0) << line;
        }
        EXPECT_EQ(logged, c.logged);
    }
}

// An arrival needs a straight-line distance below 60 and a speed below 10 in either direction.
// Offset (-36, 47.9) is about 59.92 away and arrives; (36, -48) is exactly 60 away and does not.
TEST_F(PierCollisionTest, ArrivalNearAStationAndSlowEnough) {
    struct Case {
        float dx, dz, speed;
        bool arrives;
    };
    const Case cases[] = {{59, 0, 5, true},     {0, -59, -9.5f, true}, {0, 0, 0, true},   {-36, 47.9f, 9.99f, true},
                          {60, 0, 5, false},    {36, -48, 1, false},   {59, 0, 10, false}, {0, 59, -10, false},
                          {-61, 0, 0, false}};
    for (const Case& c : cases) {
        arrivals.clear();
        PierRecord buoy;
        buildPierRecord(buoy, 5100, 0, 3161, 0, 0, 0, 5, buoyKind);
        Boat boat;
        boat.position = Vector3(5100 + c.dx, 0, 3161 + c.dz);
        // Must follow the position, because the corners are computed from the boat's pose.
        computeHullCorners(boat);
        boat.speed = c.speed;
        testPierCollision(buoy, boat);
        EXPECT_FALSE(boat.collisionFlag) << "a buoy is never hit";
        // The braces make a list holding the one number 5; parentheses would make five zeros.
        EXPECT_EQ(arrivals, c.arrives ? std::vector<int>{5} : std::vector<int>{})
            << "offset " << c.dx << ", " << c.dz << ", speed " << c.speed;
    }
}

TEST_F(PierCollisionTest, CollisionAndArrivalAreIndependent) {
    // A slow boat rammed into a pier still reports it; an unknown kind is a point that never hits.
    PierRecord pier;
    buildPierRecord(pier, 1000, -10, 1000, 0, 90, 0, 4, shortPierKind);
    PierRecord odd;
    buildPierRecord(odd, 1000, -10, 1000, 0, 0, 0, 8, 7);
    Boat boat;
    boat.position = Vector3(1000, 0, 1015);  // the bow over the turned deck
    computeHullCorners(boat);
    boat.speed = -3;
    // The record that cannot hit goes first, since after the pier the flag would already be up.
    // The boat is 15 units from both stations and moves at 3, so both report an arrival.
    testPierCollision(odd, boat);
    EXPECT_FALSE(boat.collisionFlag);
    testPierCollision(pier, boat);
    EXPECT_TRUE(boat.collisionFlag);
    // The extra parentheses keep the comma in the list from splitting the macro's arguments.
    EXPECT_EQ(arrivals, (std::vector<int>{8, 4}));
}

}  // namespace
