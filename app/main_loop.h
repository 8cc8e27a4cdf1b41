// Main loop: the message pump and the frame timing.
#pragma once

#include "common/frame_time.h"

// Milliseconds of the previous frame's clock reading; 0 while no frame has been measured.
extern double previousClock;

// Sets frameTime from a clock reading in milliseconds: 0 on the first measured frame, otherwise
// the time since the previous reading. Never clamped or smoothed.
void measureFrame(double nowMilliseconds);

// Forgets the previous reading, so the next frame measures 0 instead of the gap before it.
void restartFrameClock();

// What one turn of the loop did.
enum class LoopTurn { quit, message, inactive, escapeHeld, frame };

// One turn of the loop: hands one queued message to the window procedure, or, with none left,
// waits while the window is minimised or Escape is held, or else measures and draws one frame.
// After the frame, the key releases the window procedure held back for it reach keyState (see
// applyPendingReleases); the Escape wait does the same for Escape alone. On quit, exitCode receives the code given to postQuitMessage.
LoopTurn runLoopTurn(int& exitCode);

// Turns the loop until WM_QUIT and returns its exit code.
int runMainLoop();

// Where the loop reads the time and what it calls to draw and present one frame: the wall clock
// and the game's frame with a buffer swap, unless a test puts its own here.
extern double (*frameClock)();
extern void (*drawFrame)();
