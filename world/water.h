// Water: the breathing sea surface and the surf that runs up and down every beach.
#pragma once

#include <vector>

struct Terrain;
struct ShoreWave;

// Moves the ripple scroll 0.03 per second, turning round at 0 and 10.
void advanceWaterScroll(Terrain& terrain, double seconds);

// Two large blended quads at y = 0 whose texture repeats breathe in opposite phase.
void drawWater();

// Moves the surf line between shore (0) and land (1), fastest at mid-beach.
void advanceShoreWavePhase(ShoreWave& wave, double seconds);

// Two triangles per strip, two strips per wave.
constexpr int shoreWaveVertexCount = 12;

// Refreshes one wave's working vertices from its phase, writes the twelve vertices it draws this
// frame (lift added) and then advances the phase.
void prepareShoreWave(ShoreWave& wave, float positions[shoreWaveVertexCount * 3]);

// Draws one wave's two strips from the phase before this frame's advance, then advances it.
void drawShoreWave(ShoreWave& wave);

// drawShoreWave on every wave in order. Batched, every wave is prepared and advanced the same way
// but the strips of all waves in the view go to OpenGL as one block, in the same order.
void drawShoreWaves(std::vector<ShoreWave>& waves);
