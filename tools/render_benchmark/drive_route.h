// Drive route: the fixed course the benchmark's player boat runs round the bay, frame by frame.
#pragma once

// Where the boat is in one frame of the drive: its position on the water and its heading in
// degrees (forward is -(sin heading, cos heading), as the boat's own).
struct DrivePose {
    float x, z, heading;
};

// Frames in one run of the course: from the new-game pier west past the wreck buoy, along the
// western shores of the central island, past the southern pier and the aircraft buoy and back
// up the eastern island's coast to the start.
int driveFrameCount();

// The pose of frame 0 <= frame < driveFrameCount(): a fixed distance along the course per frame,
// the heading turning smoothly across each bend. Frames past the end wrap round to the start.
DrivePose drivePose(int frame);
