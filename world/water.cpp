// Water: the sea surface quads and the shore-wave strips.
#include "world/water.h"

#include <GL/gl.h>

#include "common/draw_stats.h"
#include "common/frame_time.h"
#include "resources/texture_loader.h"
#include "world/shore_wave.h"
#include "world/terrain.h"

namespace {

void drawWaterQuad(float halfSize, float repeat) {
    glBegin(GL_QUADS);
    glTexCoord2f(repeat, repeat), glVertex3f(-halfSize, 0, halfSize);
    glTexCoord2f(repeat, 0), glVertex3f(halfSize, 0, halfSize);
    glTexCoord2f(0, 0), glVertex3f(halfSize, 0, -halfSize);
    glTexCoord2f(0, repeat), glVertex3f(-halfSize, 0, -halfSize);
    glEnd();
    ++drawStats.drawCalls;
}

void liftedVertex(const Vector3& v, float lift, float s, float t) {
    glTexCoord2f(s, t);
    glVertex3f(v.x, v.y + lift, v.z);
}

}  // namespace

void advanceWaterScroll(Terrain& t, double seconds) {
    if (t.waterScrollRising)
        t.waterScroll += static_cast<float>(seconds * 0.03);
    else
        t.waterScroll -= static_cast<float>(seconds * 0.03);
    if (t.waterScroll > 10) t.waterScrollRising = false;
    if (t.waterScroll < 0) t.waterScrollRising = true;
}

void drawWater() {
    glEnable(GL_BLEND);
    advanceWaterScroll(terrain, frameTime);
    glBlendFunc(GL_SRC_COLOR, GL_DST_COLOR);
    glBindTexture(GL_TEXTURE_2D, textureNames[terrain.textureSlot + 2]);
    drawWaterQuad(terrain.waterHalfSize, terrain.waterRepeat + terrain.waterScroll);
    glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    drawWaterQuad(terrain.waterHalfSize, terrain.waterRepeat - terrain.waterScroll);
    glDisable(GL_BLEND);
}

void advanceShoreWavePhase(ShoreWave& wave, double seconds) {
    const double phase = wave.phase;
    const double speed = phase <= 0.5 ? phase + 0.1 : (1 - phase) + 0.1;
    wave.phase = static_cast<float>(wave.rising ? phase + 2 * speed * seconds : phase - 2 * speed * seconds);
    if (wave.phase >= 1) wave.rising = false;
    if (wave.phase <= 0) wave.rising = true;
}

void drawShoreWave(ShoreWave& wave) {
    wave.seaCopyA0 = wave.seaCopyB0 = wave.sea0;
    wave.seaCopyA1 = wave.seaCopyB1 = wave.sea1;
    wave.crestA0 = wave.shore0.add(wave.land0.subtract(wave.shore0).scale(wave.phase));
    wave.crestA1 = wave.shore1.add(wave.land1.subtract(wave.shore1).scale(wave.phase));
    wave.crestB0 = wave.shore0.add(wave.land0.subtract(wave.shore0).scale(1 - wave.phase));
    wave.crestB1 = wave.shore1.add(wave.land1.subtract(wave.shore1).scale(1 - wave.phase));
    advanceShoreWavePhase(wave, frameTime);

    const float lift = wave.lift;
    glBindTexture(GL_TEXTURE_2D, textureNames[wave.textureSlot]);
    glBegin(GL_TRIANGLES);
    liftedVertex(wave.seaCopyA0, lift, 0, 1), liftedVertex(wave.seaCopyA1, lift, 2, 1);
    liftedVertex(wave.crestA1, lift, 2, 0);
    liftedVertex(wave.seaCopyA0, lift, 0, 1), liftedVertex(wave.crestA1, lift, 2, 0);
    liftedVertex(wave.crestA0, lift, 0, 0);
    liftedVertex(wave.seaCopyB0, lift, 0, 1), liftedVertex(wave.seaCopyB1, lift, 5, 1);
    liftedVertex(wave.crestB1, lift, 5, 0);
    liftedVertex(wave.seaCopyB0, lift, 0, 1), liftedVertex(wave.crestB1, lift, 5, 0);
    liftedVertex(wave.crestB0, lift, 0, 0);
    glEnd();
    ++drawStats.drawCalls;
}
