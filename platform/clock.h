// Clock: wall time in milliseconds for the frame timing.
#pragma once

// Milliseconds on a monotonic wall clock, with fractions; never 0 and never going back. (The C
// library's clock() measures processor time on Linux, which stops while the game waits.)
double clockMilliseconds();
