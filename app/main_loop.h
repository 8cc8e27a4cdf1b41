// Main loop: frame timing, the Escape request and the diagnostic log shared by the whole game.
#pragma once

#include <fstream>

// Seconds between the previous frame and this one; 0 on the first frame and on the first frame
// after a pause that the loop itself made (Escape held, window minimised).
extern double frameTime;

// Milliseconds of the previous frame's clock reading; 0 while no frame has been measured.
extern double previousClock;

// Set while Escape is held; cleared by whoever acts on it (pause menu, credits).
extern bool escapeRequested;

// The text log "out.out"; each writer ends its line with a flush.
extern std::ofstream diagnosticLog;
