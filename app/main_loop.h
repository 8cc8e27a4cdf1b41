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
enum class LoopTurn { quit, stopped, message, inactive, escapeHeld, frame };

// One turn of the loop: ends it (stopped) once a stop signal has arrived (see
// platform/stop_signals.h), before any message or frame; else hands one queued message to the
// window procedure, or, with none left, waits at most 10 ms while the window is minimised or
// Escape is held, or else measures and draws one frame.
// After the frame, the key releases the window procedure held back for it reach keyState (see
// applyPendingReleases); the Escape wait does the same for Escape alone. On quit, exitCode receives the code given to postQuitMessage.
LoopTurn runLoopTurn(int& exitCode);

// Turns the loop until WM_QUIT or a stop signal and returns WM_QUIT's exit code (0 when a stop
// signal ended it). A stop signal is seen within a frame, or within 10 ms while the loop waits.
int runMainLoop();

// Where the loop reads the time and what it calls to draw and present one frame: the wall clock
// and the game's frame with a buffer swap, unless a test puts its own here.
extern double (*frameClock)();
extern void (*drawFrame)();
