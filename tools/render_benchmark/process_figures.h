// Process figures: start to first frame, peak memory and the content generator's time, each
// measured on a child process.
#pragma once

#include <string>

struct ChildRun {
    bool ok = false;
    double milliseconds = 0;  // from just before the child started to its report (or its end)
    double peakMegabytes = 0; // the child's peak resident memory
};

// Runs this program again with --first-frame: it opens the window, runs the startup, draws and
// presents the first menu frame and reports the moment. The time runs from before the fork.
// plain: the child draws the plain way (see --plain).
ChildRun measureFirstFrame(const char* self, bool plain);

// Runs the content generator from the source folder into a fresh temporary folder, which it
// removes afterwards.
ChildRun measureContentGenerator(const char* generator, const char* contentFolder);

// Runs argv as a child with its standard output caught into report (its complaints on standard
// error dropped); true when it ran and exited with status 0.
bool runChildForReport(char* const argv[], std::string& report);

// Processor milliseconds used so far by every thread of this process, and by the calling thread.
double processMilliseconds();
double threadMilliseconds();

// Peak resident memory of this process so far, in MB.
double ownPeakMegabytes();

// The --first-frame child: the game's startup, one menu frame, its moment and its own peak
// memory on stdout.
int runFirstFrameChild(bool plain);
