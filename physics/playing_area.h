// Playing area: how far beyond the map the boat may go, read by the boat and by the HUD.
#pragma once

// Beyond these coordinates (on x or z) the HUD warns the player to turn back; the map itself
// covers 0 to 8192 on both axes.
constexpr float playingAreaLow = -500.0f;
constexpr float playingAreaHigh = 8692.0f;
// Beyond the hard limits the boat is treated as if it had hit something: the HUD raises its
// collision flag, and the boat never remembers such a pose as one to be put back to.
constexpr float hardLimitLow = -2000.0f;
constexpr float hardLimitHigh = 10192.0f;

// True when x or z lies strictly beyond the hard limits; a point exactly on a limit is inside.
constexpr bool beyondHardLimit(float x, float z) {
    return x < hardLimitLow || x > hardLimitHigh || z < hardLimitLow || z > hardLimitHigh;
}
