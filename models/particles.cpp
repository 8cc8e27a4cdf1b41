// Particles: emission, ageing and camera-facing drawing of the boat's spray.
#include "models/particles.h"

#include <GL/gl.h>

#include <cmath>

#include "common/draw_stats.h"
#include "common/frame_time.h"
#include "resources/random.h"
#include "models/draw_record.h"
#include "resources/texture_loader.h"

// Simulates and draws short-lived sprites thrown out from an emitter. A frame runs as emission,
// ageing, then drawing: updateParticles adds new particles at the front of the deque and drops
// expired ones from the back, and drawParticles draws what remains in the emitter's frame. The
// counter and the deque must change together, or the cap drifts. Drawing needs the projection
// stack to be the current one, since drawParticle reads that matrix back after translating.
ParticleSystem boatParticles;

namespace {

constexpr float degreesToRadians = 0.017453292f;
// 2 / 32767 as the float the spread formula multiplies with.
constexpr float randomToSpread = 6.103702e-05f;
constexpr int particleSpriteSlot = 0;

// A raw random value of 0 gives centre minus spread and 32767 gives centre plus spread: -5.5 to
// 5.5 degrees by default. At the cap no random number is drawn.
void emit(ParticleSystem& system) {
    for (int i = 0; i < system.particlesPerEmission; ++i) {
        if (system.particleCounter >= system.maxParticles) continue;
        const int r1 = nextRandom();
        const int r2 = nextRandom();
        const float yaw = (r1 * system.yawSpread * randomToSpread + (system.yawCentre - system.yawSpread)) *
                          degreesToRadians;
        const float pitch =
            (r2 * system.pitchSpread * randomToSpread + (system.pitchCentre - system.pitchSpread)) *
            degreesToRadians;
        Particle p{};
        p.velocity[0] = system.launchSpeed * std::sin(yaw) * std::cos(pitch);
        p.velocity[1] = system.launchSpeed * std::cos(yaw) * std::cos(pitch);
        p.velocity[2] = system.launchSpeed * std::sin(pitch);
        p.life = system.lifetime;
        for (int c = 0; c < 3; ++c) {
            p.colour[c] = system.startColour[c];
            // The lifetime must not be zero. By default (1 - 0.2) / 0.2 brightens a channel by 4
            // per second.
            p.colourRate[c] = (system.endColour[c] - system.startColour[c]) / system.lifetime;
        }
        p.size = system.startSize;
        p.sizeRate = (system.endSize - system.startSize) / system.lifetime;
        p.timeScale = system.timeScale;
        system.particles.push_front(p);
        ++system.particleCounter;
    }
}

void advance(Particle& p, float dt) {
    for (int c = 0; c < 3; ++c) {
        p.colour[c] += dt * p.colourRate[c];
        // Dividing by a time scale below 1 speeds the motion up: 0.3 / 0.01 moves 30 units per
        // second.
        p.position[c] += dt * p.velocity[c] / p.timeScale;
    }
    p.size += dt * p.sizeRate;
    p.life -= dt;
}

void drawParticle(const Particle& p) {
    glBindTexture(GL_TEXTURE_2D, textureNames[particleSpriteSlot]);
    glPushMatrix();
    glTranslatef(p.position[0], p.position[1], p.position[2]);
    // Dropping the rotation part of the accumulated matrix keeps the projected position and the
    // perspective shrink but turns the quad to face the screen.
    float m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    m[0] = 1, m[1] = 0, m[2] = 0;
    m[4] = 0, m[5] = 1, m[6] = 0;
    m[8] = 0, m[9] = 0, m[10] = 1;
    glLoadMatrixf(m);
    glColor3f(p.colour[0], p.colour[1], p.colour[2]);
    const float s = p.size;
    const float positions[4 * 3] = {s, s, 0, -s, s, 0, s, -s, 0, -s, -s, 0};
    static const float texCoords[4 * 2] = {1, 1, 0, 1, 1, 0, 0, 0};
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < 4; ++i) glTexCoord2fv(&texCoords[2 * i]), glVertex3fv(&positions[3 * i]);
    glEnd();
    DrawnVertices drawn;
    drawn.mode = GL_TRIANGLE_STRIP;
    drawn.count = 4;
    drawn.positions = positions;
    drawn.texCoords0 = texCoords;
    noteDraw(drawn);
    glPopMatrix();
    // Back to white, so the last particle's colour does not tint later draws.
    glColor3f(1, 1, 1);
}

}  // namespace

void updateParticles(ParticleSystem& system, double frameSeconds) {
    system.emissionTimer -= static_cast<float>(frameSeconds);
    if (system.emissionTimer < 0) {
        // The overshoot is dropped, so a 0.05 s frame with a 0.01 s interval still emits once.
        system.emissionTimer = system.emissionInterval;
        emit(system);
    }
    const float step = std::fmin(static_cast<float>(frameSeconds), maxParticleStep);
    // Oldest first; all particles share one lifetime, so the one that just ran out is the back one.
    for (size_t i = system.particles.size(); i-- > 0;) {
        advance(system.particles[i], step);
        if (system.particles[i].life <= 0) {
            system.particles.pop_back();
            --system.particleCounter;
        }
    }
}

void drawParticles(const ParticleSystem& system) {
    glPushMatrix();
    glTranslatef(system.emitterPosition[0], system.emitterPosition[1], system.emitterPosition[2]);
    for (const Particle& p : system.particles) drawParticle(p);
    glPopMatrix();
}

void runParticles(ParticleSystem& system) {
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    // A fragment value s over a background d gives s * (1 - s) + d * s, so a sprite fades into the
    // picture as s nears 1.
    glBlendFunc(GL_ONE_MINUS_SRC_COLOR, GL_SRC_COLOR);
    updateParticles(system, frameTime);
    drawParticles(system);
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
}

void clearParticles(ParticleSystem& system) {
    // Must come before the clear, which zeroes the size: with 50 live particles, 52 goes back to
    // the base of 2.
    system.particleCounter -= static_cast<int>(system.particles.size());
    system.particles.clear();
}
