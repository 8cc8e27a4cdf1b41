// Tour poses: the list, with the game's own menu backdrop among them.
#include "tour_poses.h"

#include "game/game_flow.h"

const TourPose heaviestPose = {900, 5600, 315};

const TourPose tourPoses[] = {
    {6420, 3272, 90},
    {menuBackdrop.x, menuBackdrop.z, menuBackdrop.heading},
    {5100, 3300, 0},
    {5376, 2200, 180},
    {3000, 2000, 45},
    {1900, 2400, 270},
    {2768, 7300, 0},
    {5401, 6300, 180},
    {7235, 6900, 135},
    heaviestPose,
    {4288, 4400, 90},
    {4096, 4096, 0},
    {7000, 3600, 60},
    {2000, 6000, 225},
    {6000, 5000, 300},
};
const std::size_t tourPoseCount = sizeof tourPoses / sizeof tourPoses[0];
