// Play drive: the real game started as a player starts it, its boat run round the drive route
// through the game's own frame (HUD, spray, reflections on), timed frame by frame in a child process.
#pragma once

#include <string>
#include <vector>

#include "models/pool_arrays.h"

struct DriveFigures {
    bool ok = false;
    int frames = 0;
    double median = 0, p90 = 0, worst = 0;  // milliseconds per frame, presented and finished
    double trianglesMedian = 0, trianglesMost = 0;  // handed to the driver per frame
    double onScreenMedian = 0, onScreenMost = 0;    // of those, reaching the picture (sampled frames)
    double heaviestMedian = 0, heaviestP90 = 0;     // the heaviest pose's scene, in the same window
    double processorMs = 0, mainThreadMs = 0;       // per drive frame: every thread's processor time, the main thread's
    std::string passLines;  // with --passes: a line per pass of the scene, as the child printed it
};

// Runs this program again as a drive child with a window of width x height, with the drawing
// switches given (--exact, --no-sieve, ...), which the child takes as this program does.
DriveFigures measureDrive(const char* self, const std::vector<std::string>& switches, int width, int height);

// The drive child itself (--drive-child width height [switches]), with the drawing switches
// already applied and the pool bound the way arrays says: prints its figures on stdout. With
// passes, a second round of the route follows with a finish after each pass of the scene, and a
// line per pass of what it cost.
int runDriveChild(int width, int height, PoolArrays arrays, bool passes);
