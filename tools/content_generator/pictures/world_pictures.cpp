// Content generator, world pictures: the terrain's detail texture, the water, the surf of the shore
// waves, the seven sky-box faces and the spray sprite.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pictures/texture_sky.h"
#include "toolkit/canvas.h"
#include "toolkit/noise.h"
#include "world_steps.h"

namespace {

// Fine grey grain, repeated five times across every terrain cell and multiplied into the colour
// map: bright on average so the island keeps its colours, tileable in both directions.
Canvas paintDetail() {
    const int size = 256;
    Canvas canvas(size, size, {0, 0, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float coarse = tileFractal(x / 32.0f, y / 32.0f, 8, 3, 301);
            const float fine = tileNoise(x / 4.0f, y / 4.0f, 64, 302);
            const float speck = hashUnit(x, y, 303);
            const float g = 218.0f + 40.0f * (coarse - 0.5f) + 26.0f * (fine - 0.5f) + 16.0f * (speck - 0.5f);
            canvas.set(x, y, {g, g, g});
        }
    return canvas;
}

// Water: blue-green with soft swell and a net of bright ripple crests; tileable, repeated a few
// hundred times across the sea by two blended layers.
Canvas paintWater() {
    const int size = 256;
    Canvas canvas(size, size, {0, 0, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float swell = tileFractal(x / 64.0f, y / 64.0f, 4, 3, 311);
            const float ripple = tileFractal(x / 16.0f, y / 16.0f, 16, 2, 312);
            const float crest = 1.0f - std::min(1.0f, std::fabs(ripple - 0.5f) * 9.0f);
            // Two layers blend this over the light sea floor and square what lies under them, so the
            // water is darker than it looks here: over the floor it shows a deep blue-green.
            Colour c = mixColour({31, 77, 94}, {46, 92, 112}, swell);
            c = mixColour(c, {110, 160, 176}, crest * crest * 0.32f);
            canvas.set(x, y, c);
        }
    return canvas;
}

// Surf: the shore waves map t = 0 to the crest on the beach and t = 1 to the seaward edge, and
// repeat the picture two and five times along the shore. Dense foam along the crest breaks up into
// lace towards the sea, where the colour key lets the water show through.
Canvas paintWave() {
    const int width = 256, height = 64;
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float t = (y + 0.5f) / height;
            const float lace = tileFractal(x / 16.0f, y / 8.0f, 16, 3, 321);
            const float line = tileNoise(x / 32.0f, 0.5f, 8, 322);  // the crest wanders a little
            const float crestDepth = 0.10f + 0.08f * line;
            bool foam;
            if (t < crestDepth) foam = true;
            else foam = lace > 0.3f + 0.55f * std::pow((t - crestDepth) / (1.0f - crestDepth), 1.2f);
            if (t > 0.94f) foam = false;
            if (!foam) continue;
            const float shade = 0.86f + 0.14f * hashUnit(x, y, 323);
            canvas.set(x, y, scaleColour(mixColour({246, 250, 252}, {196, 222, 234}, std::min(1.0f, t * 1.6f)), shade));
        }
    return canvas;
}

// Spray: a soft white puff, brightest in the middle, with a ragged edge; magenta round it.
Canvas paintParticle() {
    const int size = 64;
    Canvas canvas(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            const float edge = 0.72f + 0.22f * tileNoise((angle + 3.14159265f) / 6.2831853f * 8.0f, 0.5f, 8, 331);
            if (r > edge) continue;
            const float lump = valueNoise(x / 6.0f, y / 6.0f, 332);
            const float g = 255.0f * (0.78f + 0.22f * (1.0f - r / edge)) * (0.92f + 0.08f * lump);
            canvas.set(x, y, {g, g, std::min(255.0f, g + 4.0f)});
        }
    return canvas;
}

}  // namespace

bool generateWorldPictures(const GeneratorPaths& paths) {
    const std::string textures = paths.dataDir + "/textures";
    const std::string sky = textures + "/skybox";
    if (!makeFolders(sky)) {
        std::fprintf(stderr, "cannot create %s\n", sky.c_str());
        return false;
    }
    struct Face {
        const char* file;
        SkyFace face;
        int width, height;
    };
    const Face faces[] = {
        {"top.bmp", SkyFace::top, 512, 512},     {"back.bmp", SkyFace::back, 512, 256},
        {"front.bmp", SkyFace::front, 512, 256}, {"right.bmp", SkyFace::right, 512, 256},
        {"left.bmp", SkyFace::left, 512, 256},   {"dno.bmp", SkyFace::floor, 256, 256},
    };
    for (const Face& f : faces)
        if (!writeCanvas(paintSkyFace(f.face, f.width, f.height), sky + "/" + f.file)) return false;
    return writeCanvas(paintSkyPanorama(512, 256), sky + "/sky.bmp") && writeCanvas(paintDetail(), textures + "/detail.bmp") &&
           writeCanvas(paintWater(), textures + "/water.bmp") && writeCanvas(paintWave(), textures + "/wave.bmp") &&
           writeCanvas(paintParticle(), textures + "/Particle.bmp");
}
