// Sky pictures: a gradient from haze at the horizon to deep blue overhead, fair-weather clouds on
// a flat layer (so they shrink and thin towards the horizon), a glow round the sun, and the open
// sea below the horizon.
#include "pictures/texture_sky.h"

#include <algorithm>
#include <cmath>

#include "island/sea_floor.h"
#include "toolkit/noise.h"

namespace {
constexpr float boxHalfSize = 1.0f, boxHalfHeight = 0.5f;
}  // namespace

// The sky box draws side faces upright and unmirrored from inside: front (z = -S) has s from x = -S
// to +S, left (x = +S) from z = -S to +S, back (z = +S) from x = +S to -S, right (x = -S) from
// z = +S to -S; t runs from the bottom to the top. The top and the floor take s along z (from -S)
// and t along x (from +S to -S).
void skyFacePoint(SkyFace face, float s, float t, float& x, float& y, float& z) {
    const float S = boxHalfSize, H = boxHalfHeight;
    const float side = -H + 2.0f * H * t;
    switch (face) {
        case SkyFace::front: x = -S + 2 * S * s; y = side; z = -S; break;
        case SkyFace::back: x = S - 2 * S * s; y = side; z = S; break;
        case SkyFace::right: x = -S; y = side; z = S - 2 * S * s; break;
        case SkyFace::left: x = S; y = side; z = -S + 2 * S * s; break;
        case SkyFace::top: x = S - 2 * S * t; y = H; z = -S + 2 * S * s; break;
        case SkyFace::floor: x = S - 2 * S * t; y = 0; z = -S + 2 * S * s; break;
    }
}

Colour skyColour(float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    x /= length;
    y /= length;
    z /= length;
    const Colour zenith{62, 118, 196}, upper{104, 156, 220}, haze{196, 216, 232};
    // Below the horizon the sea as the water shows it over the floor: a sliver of the box's sides
    // that peeps out under the floor's far edge has the sea's own colour.
    const Colour farSea{52, 116, 146}, sea{37, 106, 139};
    if (y < 0.0f) {
        // The distant sea: lighter and hazier at the horizon.
        return mixColour(farSea, sea, smoothstep(0.0f, 0.25f, -y));
    }
    Colour sky = mixColour(haze, upper, smoothstep(0.0f, 0.18f, y));
    sky = mixColour(sky, zenith, smoothstep(0.18f, 0.9f, y));
    // Glow round the sun, high in the south-east of the bay.
    const float sx = 0.44f, sy = 0.87f, sz = 0.22f;
    const float toSun = x * sx + y * sy + z * sz;
    sky = mixColour(sky, {255, 250, 232}, 0.55f * std::pow(std::max(0.0f, toSun), 24.0f));
    if (y > 0.004f) {
        // Clouds on a curved layer, as the bay would see them under a dome: the view ray meets it
        // at a distance that grows towards the horizon but stays finite, so the far clouds get
        // small without turning into speckle.
        const float px = x / (y + 0.12f) * 1.2f, pz = z / (y + 0.12f) * 1.2f;
        const float shape = 0.6f * valueNoise(px + 40.0f, pz + 40.0f, 201) + 0.3f * valueNoise(px * 2.3f, pz * 2.3f, 202) +
                            0.1f * valueNoise(px * 6.0f, pz * 6.0f, 203);
        float cover = smoothstep(0.52f, 0.72f, shape);
        cover *= smoothstep(0.005f, 0.1f, y);  // far clouds melt into the haze
        const float underside = valueNoise(px * 2.3f + 0.4f, pz * 2.3f + 0.4f, 202);
        const Colour cloud = mixColour({250, 250, 252}, {176, 184, 198}, smoothstep(0.4f, 0.8f, underside) * 0.7f);
        sky = mixColour(sky, cloud, cover * 0.92f);
    }
    return sky;
}

Canvas paintSkyFace(SkyFace face, int width, int height) {
    Canvas canvas(width, height, {0, 0, 0});
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            float x, y, z;
            skyFacePoint(face, (i + 0.5f) / width, (j + 0.5f) / height, x, y, z);
            if (face == SkyFace::floor) {
                // The floor under the water: the sea floor's colour, in soft patches a shade either
                // side of it.
                const float n = valueNoise(i / 24.0f, j / 24.0f, 211);
                canvas.set(i, j, scaleColour(seaFloorColour, 0.96f + 0.08f * n));
            } else {
                canvas.set(i, j, skyColour(x, y, z));
            }
        }
    // The box samples its faces with the texture repeating, and its coordinates stop 0.001 short
    // of the edges: on a side face 256 texels high that is a quarter of a texel, so along the top
    // edge the filter mixes a quarter of the bottom row (the distant sea) into the sky, a dotted
    // dark line where the sides meet the top. The bottom row lies under the floor, never seen, and
    // repeats the top row instead, so the top edge shows sky alone.
    if (face != SkyFace::top && face != SkyFace::floor)
        for (int i = 0; i < width; ++i) canvas.set(i, 0, canvas.at(i, height - 1));
    return canvas;
}

Canvas paintSkyPanorama(int width, int height) {
    Canvas canvas(width, height, {0, 0, 0});
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const float azimuth = 6.2831853f * (i + 0.5f) / width;
            const float elevation = -0.2f + 1.4f * (j + 0.5f) / height;
            canvas.set(i, j, skyColour(std::sin(azimuth), elevation, -std::cos(azimuth)));
        }
    return canvas;
}
