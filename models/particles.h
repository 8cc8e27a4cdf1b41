// Particles: the spray behind the boat, camera-facing sprites that rise, brighten and grow.
#pragma once

#include <deque>

struct Particle {
    float position[3];
    float velocity[3];  // per second, before the time scale
    float timeScale;
    float colour[3];
    float colourRate[3];
    float size;  // half the quad's edge
    float sizeRate;
    float life;  // seconds left
};

struct ParticleSystem {
    float emitterPosition[3] = {1, 5, -7};
    float yawCentre = 0, yawSpread = 5.5f;
    float pitchCentre = 0, pitchSpread = 5.5f;
    float launchSpeed = 0.3f;
    float timeScale = 0.01f;
    float emissionInterval = 0.01f;
    float emissionTimer = 0;
    int particlesPerEmission = 1;
    int maxParticles = 200;
    // Counts live particles on top of a base of 2, so at most 198 exist at once.
    int particleCounter = 2;
    float startColour[3] = {0.2f, 0.2f, 0.2f};
    float endColour[3] = {1, 1, 1};
    float lifetime = 0.2f;
    float startSize = 0.3f, endSize = 0.6f;
    std::deque<Particle> particles;  // newest at the front
};

extern ParticleSystem boatParticles;

// Ageing never advances a particle by more than this per call, however long the frame.
constexpr float maxParticleStep = 0.003f;

// One step: emission and ageing over the frame time, then drawing in the current frame.
void runParticles(ParticleSystem& system);

// The update half of runParticles: at most one emission, then every particle aged.
void updateParticles(ParticleSystem& system, double frameSeconds);

// The drawing half: every particle as a sprite facing the screen, newest first.
void drawParticles(const ParticleSystem& system);

// Destroys every particle; the counter drops by as many, so resets never use up the cap.
void clearParticles(ParticleSystem& system);
