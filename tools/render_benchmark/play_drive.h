// Play drive: the real game started as a player starts it, its boat run round the drive route
// through the game's own frame (HUD, spray, reflections on), timed frame by frame in a child process.
#pragma once

#include <string>

struct DriveFigures {
    bool ok = false;
    int frames = 0;
    double median = 0, p90 = 0, worst = 0;  // milliseconds per frame, presented and finished
    double trianglesMedian = 0, trianglesMost = 0;  // handed to the driver per frame
    double onScreenMedian = 0, onScreenMost = 0;    // of those, reaching the picture (sampled frames)
    double heaviestMedian = 0, heaviestP90 = 0;     // the heaviest pose's scene, in the same window
};

// Runs this program again as a drive child with a window of width x height; exact: the child draws
// without the simpler far forms (--exact).
DriveFigures measureDrive(const char* self, bool exact, int width, int height);

// The drive child itself (--drive-child exact width height): prints its figures on stdout.
int runDriveChild(bool exact, int width, int height);
