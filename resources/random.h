// The program's one pseudo-random generator: seeded once, never reseeded, so the island's
// scattering looks the same on every run.
#pragma once

// s = s * 214013 + 2531011 (mod 2^32); returns (s >> 16) & 0x7FFF, 0 to 32767.
int nextRandom();

// Puts the generator back to its state at program start (for tools and tests).
void resetRandom();
