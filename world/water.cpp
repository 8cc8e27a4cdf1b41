// Water: the sea surface quads and the shore-wave strips.
#include "world/water.h"

#include <GL/gl.h>

#include "common/draw_stats.h"
#include "common/frame_time.h"
#include <algorithm>

#include "models/alpha_test.h"
#include "models/draw_record.h"
#include "models/pool_arrays.h"
#include "models/triangle_sieve.h"
#include "models/view_frustum.h"
#include "resources/texture_loader.h"
#include "world/shore_wave.h"
#include "world/terrain.h"

namespace {

// Draws one square centred on the origin at y = 0, then reports the same four corners to noteDraw.
// The record holds pointers to this function's local arrays, so they are valid only until it
// returns.
void drawWaterQuad(float halfSize, float repeat) {
    const float positions[4 * 3] = {-halfSize, 0, halfSize, halfSize, 0, halfSize,
                                    halfSize,  0, -halfSize, -halfSize, 0, -halfSize};
    // The corner at (halfSize, -halfSize) keeps coordinate (0, 0), so a changing repeat stretches
    // or shrinks the texture about that corner.
    const float texCoords[4 * 2] = {repeat, repeat, repeat, 0, 0, 0, 0, repeat};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) glTexCoord2fv(&texCoords[2 * i]), glVertex3fv(&positions[3 * i]);
    glEnd();
    DrawnVertices drawn;
    drawn.mode = GL_QUADS;
    drawn.count = 4;
    drawn.positions = positions;
    drawn.texCoords0 = texCoords;
    noteDraw(drawn);
}

// The surf's texture coordinates, the same for every wave: the first strip repeats the wave
// texture twice along the beach, the second five times.
const float surfTexCoords[shoreWaveVertexCount * 2] = {
    0, 1, 2, 1, 2, 0, 0, 1, 2, 0, 0, 0, 0, 1, 5, 1, 5, 0, 0, 1, 5, 0, 0, 0,
};

}  // namespace

void advanceWaterScroll(Terrain& t, double seconds) {
    if (t.waterScrollRising)
        t.waterScroll += static_cast<float>(seconds * 0.03);
    else
        t.waterScroll -= static_cast<float>(seconds * 0.03);
    // The direction turns only after a step has passed the limit, and the value is not clamped:
    // 9.99 plus a step of 0.03 gives 10.02, and the next call starts back down.
    if (t.waterScroll > 10) t.waterScrollRising = false;
    if (t.waterScroll < 0) t.waterScrollRising = true;
}

void drawWater() {
    glEnable(GL_BLEND);
    // Advanced once, before both quads, so they use the same scroll: at 3, one repeats three times
    // more than waterRepeat and the other three times fewer.
    advanceWaterScroll(terrain, frameTime);
    // This blend adds the squares of the source and destination colours: 0.5 over 0.5 gives 0.25 +
    // 0.25 = 0.5.
    glBlendFunc(GL_SRC_COLOR, GL_DST_COLOR);
    glBindTexture(GL_TEXTURE_2D, textureNames[terrain.textureSlot + 2]);
    const bool alphaTestOff = switchAlphaTestOffFor(terrain.textureSlot + 2);
    drawWaterQuad(terrain.waterHalfSize, terrain.waterRepeat + terrain.waterScroll);
    // The second layer adds its own square to the destination scaled by one minus the source, so
    // bright texels cover more of what lies beneath.
    glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    drawWaterQuad(terrain.waterHalfSize, terrain.waterRepeat - terrain.waterScroll);
    restoreAlphaTest(alphaTestOff);
    glDisable(GL_BLEND);
}

void advanceShoreWavePhase(ShoreWave& wave, double seconds) {
    const double phase = wave.phase;
    // The added 0.1 keeps the surf moving at the ends, where the speed would otherwise be zero. At
    // phase 0.5 the speed is 0.6, so a rising step of 0.1 seconds gives 0.5 + 2 * 0.6 * 0.1 =
    // 0.62.
    const double speed = phase <= 0.5 ? phase + 0.1 : (1 - phase) + 0.1;
    wave.phase = static_cast<float>(wave.rising ? phase + 2 * speed * seconds : phase - 2 * speed * seconds);
    if (wave.phase >= 1) wave.rising = false;
    if (wave.phase <= 0) wave.rising = true;
}

void prepareShoreWave(ShoreWave& wave, float positions[shoreWaveVertexCount * 3]) {
    wave.seaCopyA0 = wave.seaCopyB0 = wave.sea0;
    wave.seaCopyA1 = wave.seaCopyB1 = wave.sea1;
    // The two strips run in opposition: at phase 0.25 crest A is a quarter of the way from shore
    // to land and crest B three quarters.
    wave.crestA0 = wave.shore0.add(wave.land0.subtract(wave.shore0).scale(wave.phase));
    wave.crestA1 = wave.shore1.add(wave.land1.subtract(wave.shore1).scale(wave.phase));
    wave.crestB0 = wave.shore0.add(wave.land0.subtract(wave.shore0).scale(1 - wave.phase));
    wave.crestB1 = wave.shore1.add(wave.land1.subtract(wave.shore1).scale(1 - wave.phase));
    // Must follow the crest calculations, so that this frame shows the old phase.
    advanceShoreWavePhase(wave, frameTime);

    // The order must match surfTexCoords: sea corners take v = 1 and crest corners v = 0.
    const Vector3* const corners[shoreWaveVertexCount] = {
        &wave.seaCopyA0, &wave.seaCopyA1, &wave.crestA1, &wave.seaCopyA0, &wave.crestA1, &wave.crestA0,
        &wave.seaCopyB0, &wave.seaCopyB1, &wave.crestB1, &wave.seaCopyB0, &wave.crestB1, &wave.crestB0,
    };
    for (int i = 0; i < shoreWaveVertexCount; ++i) {
        positions[3 * i] = corners[i]->x;
        positions[3 * i + 1] = corners[i]->y + wave.lift;
        positions[3 * i + 2] = corners[i]->z;
    }
}

void drawShoreWave(ShoreWave& wave) {
    float positions[shoreWaveVertexCount * 3];
    prepareShoreWave(wave, positions);
    glBindTexture(GL_TEXTURE_2D, textureNames[wave.textureSlot]);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < shoreWaveVertexCount; ++i) glTexCoord2fv(&surfTexCoords[2 * i]), glVertex3fv(&positions[3 * i]);
    glEnd();
    DrawnVertices drawn;
    drawn.mode = GL_TRIANGLES;
    drawn.count = shoreWaveVertexCount;
    drawn.positions = positions;
    drawn.texCoords0 = surfTexCoords;
    noteDraw(drawn);
}

void drawShoreWaves(std::vector<ShoreWave>& waves) {
    // An empty list also leaves here, so waves.front() below has an element to read.
    if (!batchedDrawing || waves.empty()) {
        for (ShoreWave& wave : waves) drawShoreWave(wave);
        return;
    }
    const ViewFrustum frustum = currentViewFrustum();
    // Static so the storage is reused between frames, which is why both are cleared first.
    static std::vector<float> positions, texCoords;
    positions.clear();
    texCoords.clear();
    for (ShoreWave& wave : waves) {
        float strip[shoreWaveVertexCount * 3];
        // Runs before the view test, so waves out of sight keep moving.
        prepareShoreWave(wave, strip);
        float lowest[3] = {strip[0], strip[1], strip[2]}, highest[3] = {strip[0], strip[1], strip[2]};
        for (int i = 1; i < shoreWaveVertexCount; ++i)
            for (int k = 0; k < 3; ++k) {
                lowest[k] = std::min(lowest[k], strip[3 * i + k]);
                highest[k] = std::max(highest[k], strip[3 * i + k]);
            }
        if (!boxInFrustum(frustum, lowest, highest)) continue;
        // Both arrays grow together, 36 position floats and 24 texture floats per wave, to keep
        // vertices and coordinates paired.
        positions.insert(positions.end(), strip, strip + shoreWaveVertexCount * 3);
        texCoords.insert(texCoords.end(), surfTexCoords, surfTexCoords + shoreWaveVertexCount * 2);
    }
    // Every wave is built from the template, so all share its texture.
    glBindTexture(GL_TEXTURE_2D, textureNames[waves.front().textureSlot]);
    if (positions.empty()) return;
    beginClientArrays(positions.data(), texCoords.data());
    // Most distant waves are thinner than a pixel; the sieve drops them before the driver sees them.
    if (triangleSieveEnabled)
        drawClientArraysSieved(0, int(positions.size() / 3));
    else
        drawClientArrays(0, int(positions.size() / 3));
    endClientArrays();
}
