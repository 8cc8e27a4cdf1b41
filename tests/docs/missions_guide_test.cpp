// Tests for the missions guide: its table of stations says what and where each station is, as the
// built-in placements put them.
// GCC 12 warns that std::regex's internals may be used uninitialised when the sanitizers are on;
// the warning comes from the library's own code, not from this file's.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "game/built_in_placements.h"
#include "support/source_tree.h"

namespace {

TEST(MissionsGuideTest, TheStationTableMatchesThePlacedPiersAndBuoys) {
    const std::string guide = sourceText("docs/missions.md");
    ASSERT_FALSE(guide.empty());
    // | 5 | buoy | 5100, 3161 | ... |
    const std::regex row(R"(\n\| (\d) \| (pier|buoy) \| (\d+), (\d+) \|)");
    bool listed[10] = {};
    for (std::sregex_iterator it(guide.begin(), guide.end(), row), end; it != end; ++it) {
        const int station = std::stoi((*it)[1]);
        SCOPED_TRACE("station " + std::to_string(station));
        EXPECT_FALSE(listed[station]) << "listed twice";
        listed[station] = true;
        // A pier has a short and a long placement at the same spot; the short one comes first.
        const BuiltInPlacement* placed = nullptr;
        for (const BuiltInPlacement& placement : builtInPlacements)
            if (placement.pierId == station && !placed) placed = &placement;
        ASSERT_NE(placed, nullptr) << "no pier or buoy has it";
        EXPECT_EQ((*it)[2], placed->footprintKind == 1 ? "buoy" : "pier");
        EXPECT_EQ(std::stoi((*it)[3]), std::lround(placed->x));
        EXPECT_EQ(std::stoi((*it)[4]), std::lround(placed->z));
    }
    for (const BuiltInPlacement& placement : builtInPlacements)
        if (placement.pierId >= 0) {
            EXPECT_TRUE(listed[placement.pierId]) << "station " << placement.pierId << " is missing";
        }
}

}  // namespace
