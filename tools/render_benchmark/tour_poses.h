// Tour poses: the fixed boat poses the render benchmark and the drawing tests look at the bay from.
#pragma once

#include <cstddef>

// A boat pose on the water: position and heading in degrees.
struct TourPose {
    float x, z, heading;
};

// The view over the most plants and the most ground: the island's western slopes.
extern const TourPose heaviestPose;

// The new-game start, the menu backdrop, along the coasts, out over open water and the heaviest
// pose, in a fixed order.
extern const TourPose tourPoses[];
extern const std::size_t tourPoseCount;
