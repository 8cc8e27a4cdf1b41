// Tests for the built-in placement table: every row can be found by its own name.
#include "game/built_in_placements.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(BuiltInPlacementsTest, EveryRowIsFoundByItsUniqueName) {
    std::set<std::string> names;
    for (const BuiltInPlacement& row : builtInPlacements) {
        EXPECT_TRUE(names.insert(row.name).second) << "two rows are called " << row.name;
        // Compares addresses, not contents: the lookup must hand back the table's own row, and a
        // copy with equal fields would fail.
        EXPECT_EQ(findBuiltInPlacement(row.name), &row) << row.name;
    }
    EXPECT_EQ(findBuiltInPlacement("no such placement"), nullptr);
}

TEST(BuiltInPlacementsTest, OnlyTheAircraftIsAVehicleAndStationsHaveAKnownRectangle) {
    int vehicles = 0;
    for (const BuiltInPlacement& row : builtInPlacements) {
        if (row.vehicle) {
            ++vehicles;
            EXPECT_STREQ(row.name, "aircraft");
        }
        // A row with a negative pierId is no station, and its footprintKind goes unchecked here.
        if (row.pierId >= 0) {
            EXPECT_GE(row.footprintKind, 0) << row.name;
            EXPECT_LE(row.footprintKind, 2) << row.name;
        }
    }
    // Without this count the test would also pass on a table with no vehicle at all.
    EXPECT_EQ(vehicles, 1);
}

}  // namespace
