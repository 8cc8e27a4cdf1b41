// Still frames: a view drawn with nothing moving between the frames compared, and how two such
// frames differ; the benchmark's pixel checks and the drawing tests compare with these.
#pragma once

#include <cstdint>
#include <vector>

#include "tour_poses.h"

// Draws one frame of the scene with the player boat at the pose, at rest, and reads it back at the
// viewport's size as RGB rows from the bottom up. No time passes (frameTime 0, so no spray is
// emitted and nothing scrolls) and the boat's rocking is put back afterwards, so the same pose
// drawn again with the same switches gives the same pixels. With engineRunning the spray that is
// there already is drawn, with its reflection. Sets inGame; reflections are as they are set.
std::vector<std::uint8_t> stillFrame(const TourPose& pose, bool engineRunning);

// How many pixels of two frames of the same size differ at all, and how many by more than
// levelOfDetailFarOffLevels in a channel.
struct FrameDifference {
    int differing = 0;
    int farOff = 0;
};
FrameDifference compareFrames(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);
