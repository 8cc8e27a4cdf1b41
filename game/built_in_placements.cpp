// Built-in placements: the table of piers, buoys, bars, wreck, aircraft, lighthouse and rocks.
#include "game/built_in_placements.h"

#include <cstring>

namespace {
// Holds the fixed scenery as constant rows and finds a row by its exact name. Nothing here changes
// at run time, so a returned pointer stays valid for the whole program. Station numbers tie rows
// together: a long pier shares its number with the short pier beside it, while plain scenery has
// -1.
constexpr PlacementHeight F = PlacementHeight::Fixed, G = PlacementHeight::Ground;
const char* const pier = "data/models/molo.ASE";
const char* const longPier = "data/models/molo2.ASE";
const char* const bar = "data/models/bar.ASE";
const char* const buoy = "data/models/bojka.ASE";
const char* const rocks = "data/models/skaly.ASE";
}  // namespace

// Values follow the field order of BuiltInPlacement. "long pier 3" is drawn at scale 1 at x 1736,
// z 2390 with y exactly -18, turned 270 degrees about y, with station 3 and rectangle kind 2. The
// wreck's y of 3 is instead added to the ground height under it. Change the count along with the
// rows: too many rows do not compile, and too few leave zeroed rows whose null name would break
// the search.
const BuiltInPlacement builtInPlacements[builtInPlacementCount] = {
    {"short pier 0", pier, 2, 7372, -10, 3806, F, 0, 0, 0, 0, 0, false},
    {"short pier 1", pier, 2, 4345, -10, 660, F, 0, 0, 0, 1, 0, false},
    {"short pier 2", pier, 2, 6378, -10, 1440, F, 0, 90, 0, 2, 0, false},
    {"short pier 3", pier, 2, 1662, -10, 2376, F, 0, 90, 0, 3, 0, false},
    {"short pier 4", pier, 2, 2768, -10, 7641, F, 0, 0, 0, 4, 0, false},
    {"short pier 6", pier, 2, 6435, -10, 3276, F, 0, 90, 0, 6, 0, false},
    {"short pier 8", pier, 2, 5401, -10, 6649, F, 0, 0, 0, 8, 0, false},
    {"long pier 2", longPier, 1, 6303, -18, 1454, F, 0, 90, 0, 2, 2, false},
    {"long pier 3", longPier, 1, 1736, -18, 2390, F, 0, 270, 0, 3, 2, false},
    {"long pier 4", longPier, 1, 2754, -18, 7578, F, 0, 0, 0, 4, 2, false},
    {"long pier 6", longPier, 1, 6350, -18, 3290, F, 0, 90, 0, 6, 2, false},
    {"long pier 8", longPier, 1, 5387, -18, 6574, F, 0, 0, 0, 8, 2, false},
    {"bar behind pier 1", bar, 0.7f, 4345, -2, 445, G, 0, -120, 0, -1, 0, false},
    {"bar behind pier 0", bar, 0.7f, 7372, -2, 4000, G, 0, 0, 0, -1, 0, false},
    {"buoy 5", buoy, 1, 5100, 0, 3161, F, 0, 0, 0, 5, 1, false},
    {"buoy 7", buoy, 1, 900, 0, 5850, F, 0, 0, 0, 7, 1, false},
    {"buoy 9", buoy, 1, 7235, 0, 7126, F, 0, 0, 0, 9, 1, false},
    {"rocks under buoy 7", rocks, 0.3f, 900, -40, 5850, F, 0, 0, 0, -1, 0, false},
    {"wreck", "data/models/vrak.ASE", 1, 5100, 3, 3161, G, 0, 15, 45, -1, 0, false},
    {"crate by the wreck 1", "data/models/bedna.ASE", 0.5f, 5090, 0, 3155, G, 0, 0, 0, -1, 0, false},
    {"crate by the wreck 2", "data/models/bedna.ASE", 0.5f, 5085, 0, 3158, G, 0, 30, 0, -1, 0, false},
    {"stone by the wreck 1", "data/models/kamen3.ASE", 1, 5070, 0, 3161, G, 0, 0, 0, -1, 0, false},
    {"stone by the wreck 2", "data/models/kamen3.ASE", 1, 5080, 0, 3131, G, 0, 0, 0, -1, 0, false},
    {"stone by the wreck 3", "data/models/kamen3.ASE", 1, 5130, 0, 3181, G, 0, 0, 0, -1, 0, false},
    {"aircraft", "data/models/ho_229.ASE", 3, 7235, -10, 7126, F, 0, 15, 0, -1, 0, true},
    {"lighthouse", "data/models/majak.ASE", 3, 5376, -20, 1920, G, 0, 0, 0, -1, 0, false},
    {"big rocks", rocks, 3, 4288, -20, 4800, G, 0, 180, 0, -1, 0, false},
};

// The name must not be null, as strcmp reads it.
const BuiltInPlacement* findBuiltInPlacement(const char* name) {
    // Rows are compared in table order and case matters, so with a duplicate name only the first
    // row could be found.
    for (const BuiltInPlacement& placement : builtInPlacements)
        if (std::strcmp(placement.name, name) == 0) return &placement;
    return nullptr;
}
