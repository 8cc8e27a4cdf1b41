// Noise and easing: hashes, lattice value noise and its octave sums.
#include "toolkit/noise.h"

#include <algorithm>
#include <cmath>

// Turns integer coordinates and a seed into repeatable pseudo-random values, and blends them into
// smooth noise. The hashes keep no state, so the same arguments give the same picture on every
// run. latticeNoise asks a callback for the four corner values of a cell; wrappedNoise supplies
// corners that repeat with a period, while fractalNoise supplies signed ones that do not wrap. The
// fractal functions sum octaves of halving weight and divide by the total weight.
std::uint32_t hashBits(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float hashUnit(int x, int y, std::uint32_t seed) {
    // 24 bits fit a float exactly, and dividing by 2^24 keeps the result below 1; grainAt divides
    // by 2^24 - 1 and can reach 1.
    return static_cast<float>(hashBits(x, y, seed) & 0xFFFFFF) / 16777216.0f;
}

float grainAt(int x, int y, std::uint32_t seed) { return (hashBits(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF); }

float hashSigned(int x, int y, std::uint32_t seed) {
    return static_cast<float>(hashBits(x, y, seed) & 0xFFFFFF) / 8388607.5f - 1.0f;
}

float texelGrain(int i, int j) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 73856093u ^ static_cast<std::uint32_t>(j) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h >> 8) & 0xFFFF) / 65535.0f - 0.5f;
}

std::uint32_t hashIndex(int i, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(seed) * 40503u;
    h = (h ^ (h >> 15)) * 2246822519u;
    return h ^ (h >> 13);
}

float hashIndexUnit(int i, int seed) { return static_cast<float>(hashIndex(i, seed) & 0xFFFF) / 65535.0f; }

float smoothstep(float edge0, float edge1, float x) {
    // The edges must differ, as their distance is the divisor.
    return smoothCurve(std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f));
}

namespace {

// Bilinear blend of the four lattice values round (x, y) along the smooth curve; corner(ix, iy)
// gives the value at a lattice point.
template <typename Corner>
float latticeNoise(float x, float y, Corner corner) {
    // floor, not a plain cast, keeps cells even below zero: -0.3 lies in cell -1 at fraction 0.7,
    // where a cast would give cell 0.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = smoothCurve(x - fx), ty = smoothCurve(y - fy);
    const float a = corner(ix, iy), b = corner(ix + 1, iy);
    const float c = corner(ix, iy + 1), d = corner(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float wrappedNoise(float x, float y, int period, std::uint32_t seed) {
    // The second modulo handles negatives: with period 8, -1 becomes 7, and 8 becomes 0, so the
    // last cell meets the first.
    auto wrap = [period](int i) { return ((i % period) + period) % period; };
    return latticeNoise(x, y, [&](int ix, int iy) { return hashUnit(wrap(ix), wrap(iy), seed); });
}

}  // namespace

float tileNoise(float x, float y, int period, std::uint32_t seed) {
    // A period below 1 is raised to 1, since wrap divides by it.
    return wrappedNoise(x, y, std::max(1, period), seed);
}

float tileFractal(float x, float y, int period, int octaves, std::uint32_t seed) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * tileNoise(x, y, period, seed + static_cast<std::uint32_t>(i) * 977u);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        // Doubling the period along with the coordinates makes every octave repeat over the same
        // input distance, so the sum still tiles.
        period *= 2;
        weight *= 0.5f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75. At least one octave is needed, or this divides
    // zero by zero.
    return sum / total;
}

float valueNoise(float x, float y, std::uint32_t seed) { return wrappedNoise(x, y, 65536, seed); }

float fractalNoise(float x, float y, int octaves, int seed) {
    float sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        const std::uint32_t octaveSeed = static_cast<std::uint32_t>(seed * 31 + i);
        sum += amplitude * latticeNoise(x, y, [&](int ix, int iy) { return hashSigned(ix, iy, octaveSeed); });
        total += amplitude;
        amplitude *= 0.5f;
        // The uneven factor and the shifts keep the octaves' lattice points from lining up.
        x = x * 2.03f + 17.1f;
        y = y * 2.03f - 9.7f;
    }
    return sum / total;
}
