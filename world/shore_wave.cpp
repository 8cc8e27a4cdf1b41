// Shore waves: the template, the list, the wave texture and building a wave from a triangle.
#include "world/shore_wave.h"

#include <algorithm>

#include "resources/texture_loader.h"

ShoreWave shoreWaveTemplate;
std::vector<ShoreWave> shoreWaves;

void loadShoreWaveTexture() {
    shoreWaveTemplate.textureSlot = nextTextureSlot;
    loadBitmapTexture("data/textures/wave.bmp");
    shoreWaveTemplate.lift = 0.1f;
}

void buildShoreWave(Vector3 a, Vector3 b, Vector3 c) {
    if (!(std::min({a.y, b.y, c.y}) < 0 && std::max({a.y, b.y, c.y}) > 0)) return;

    // The lone vertex is the one alone on its side of the water level; the other two follow in
    // a fixed order: B then C after A, A then C after B, B then A after C.
    const int below = (a.y <= 0) + (b.y <= 0) + (c.y <= 0);
    const bool loneIsBelow = below == 1;
    auto isLone = [&](const Vector3& v) { return loneIsBelow ? v.y <= 0 : v.y > 0; };
    Vector3 w0, w1, w2;
    if (isLone(a)) {
        w0 = a, w1 = b, w2 = c;
    } else if (isLone(b)) {
        w0 = b, w1 = a, w2 = c;
    } else {
        w0 = c, w1 = b, w2 = a;
    }

    // Both other vertices lie across the water level from w0, so neither edge is level.
    const Vector3 e1 = w0.subtract(w1);
    const Vector3 e2 = w0.subtract(w2);
    const float t1 = -w0.y / e1.y, t2 = -w0.y / e2.y;
    const float u1 = (1 - w0.y) / e1.y, u2 = (1 - w0.y) / e2.y;

    ShoreWave& wave = shoreWaveTemplate;
    wave.shore0 = w0.add(e1.scale(t1));
    wave.shore1 = w0.add(e2.scale(t2));
    wave.land0 = w0.add(e1.scale(u1));
    wave.land1 = w0.add(e2.scale(u2));
    // The seaward end mirrors the landward end through the shore point, kept just above the water.
    wave.sea0 = wave.shore0.scale(2).subtract(wave.land0);
    wave.sea1 = wave.shore1.scale(2).subtract(wave.land1);
    wave.sea0.y = 0.1f;
    wave.sea1.y = 0.1f;
    shoreWaves.push_back(wave);
}
