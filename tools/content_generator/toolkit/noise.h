// Noise and easing: the integer hashes, value noise and smooth curves every part of the generator
// paints and shapes with. All of it is deterministic: the same inputs give the same bits.
#pragma once

#include <cstdint>

// ---- hashes ------------------------------------------------------------------------------------

// The lattice hash of a grid point and a seed: 32 well-mixed bits.
std::uint32_t hashBits(int x, int y, std::uint32_t seed);
// The hash's low 24 bits as a fraction in [0, 1).
float hashUnit(int x, int y, std::uint32_t seed);
// The same 24 bits in [0, 1], both ends included: the grain of the painted pictures.
float grainAt(int x, int y, std::uint32_t seed);
// The same 24 bits spread over [-1, 1]: the lattice values of the island's signed noise.
float hashSigned(int x, int y, std::uint32_t seed);
// A separate per-texel hash for the ground colours' grain, in [-0.5, 0.5].
float texelGrain(int i, int j);
// A hash of a running number (a placement) and a seed, and its low 16 bits in [0, 1].
std::uint32_t hashIndex(int i, int seed);
float hashIndexUnit(int i, int seed);

// ---- easing ------------------------------------------------------------------------------------

// 3t^2 - 2t^3: 0 at 0, 1 at 1, flat at both ends.
inline float smoothCurve(float t) { return t * t * (3.0f - 2.0f * t); }
// The smooth curve over [edge0, edge1], clamped to 0 and 1 outside (edge1 may lie below edge0).
float smoothstep(float edge0, float edge1, float x);
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// ---- value noise -------------------------------------------------------------------------------

// Smooth value noise in [0, 1] that repeats every `period` units in x and y (period >= 1).
float tileNoise(float x, float y, int period, std::uint32_t seed);
// Sum of octaves of tileNoise, each twice the frequency and half the weight; result in [0, 1].
float tileFractal(float x, float y, int period, int octaves, std::uint32_t seed);
// Non-repeating value noise in [0, 1] (period 2^16).
float valueNoise(float x, float y, std::uint32_t seed);
// Smooth value noise in about -1..1 from a few octaves, each a little over twice the frequency of
// the one before and shifted, so the lattices of the octaves never line up (the island's shapes).
float fractalNoise(float x, float y, int octaves, int seed);
