// Checked views: the views the pixel comparisons of the drawing savings look at.
#pragma once

#include <vector>

#include "tour_poses.h"

// The play drive's views are checked this many frames apart.
constexpr int checkedDriveFramesApart = 20;

struct CheckedView {
    TourPose pose;
    bool reflections;
    bool onTheDrive;  // a view of the play drive, where the boat runs with its spray
};

// Every tour pose with reflections on and off, then every checkedDriveFramesApart-th frame of the
// play drive with reflections on.
std::vector<CheckedView> checkedViews();
