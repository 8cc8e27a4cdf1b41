// Island pictures: colours the ground by height and slope, and draws the chart the HUD shows.
#include "island/island_pictures.h"

#include <algorithm>
#include <cmath>

#include "island/island_layout.h"
#include "toolkit/noise.h"

namespace {

struct Colour {
    float r, g, b;
};

Colour mix(Colour a, Colour b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour scaled(Colour c, float f) { return {c.r * f, c.g * f, c.b * f}; }

// Writes a colour as blue, green, red, kept off pure magenta so no texel turns into a hole.
void putColour(std::vector<std::uint8_t>& out, size_t texel, Colour c) {
    std::uint8_t b = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 255.0f));
    const std::uint8_t g = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 255.0f));
    const std::uint8_t r = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 255.0f));
    if (r == 255 && g == 0 && b == 255) b = 254;
    out[texel * 3 + 0] = b;
    out[texel * 3 + 1] = g;
    out[texel * 3 + 2] = r;
}

// Steepness of the drawn surface: rise over run, measured across a few units.
float slopeAt(const IslandHeights& island, float x, float z) {
    const float step = 8.0f;
    const float gx = (island.surfaceHeight(x + step, z) - island.surfaceHeight(x - step, z)) / (2 * step);
    const float gz = (island.surfaceHeight(x, z + step) - island.surfaceHeight(x, z - step)) / (2 * step);
    return std::hypot(gx, gz);
}

Colour groundColour(const IslandHeights& island, float x, float z, int i, int j) {
    const Colour deepSeabed{58, 82, 78}, seabed{150, 142, 104}, wetSand{184, 166, 118}, drySand{228, 213, 166};
    const Colour meadow{92, 138, 56}, dryGrass{134, 146, 70}, woods{54, 96, 42}, rock{128, 120, 108};
    const Colour darkRock{86, 82, 76}, highRock{156, 150, 140};

    const float h = island.surfaceHeight(x, z);
    const float slope = slopeAt(island, x, z);
    const float broad = fractalNoise(x / 420, z / 420, 3, 41);
    const float fine = fractalNoise(x / 45, z / 45, 2, 42);

    Colour c;
    if (h < 0) {
        c = mix(wetSand, seabed, smoothstep(-0.5f, -6, h));
        c = mix(c, deepSeabed, smoothstep(-8, -45, h + 6 * broad));
    } else {
        c = mix(wetSand, drySand, smoothstep(0.5f, 3.5f, h));
        // Grass begins a little above the sand line, unevenly.
        Colour grass = mix(meadow, dryGrass, 0.5f + 0.7f * broad);
        grass = mix(grass, woods, smoothstep(0.05f, 0.45f, fractalNoise(x / 240, z / 240, 3, 43)));
        c = mix(c, grass, smoothstep(11 + 4 * fine, 18 + 4 * fine, h));
        c = mix(c, highRock, smoothstep(170, 260, h + 40 * broad));
    }
    // Steep ground shows bare rock, above and below the water line.
    const float rockiness = smoothstep(0.55f, 1.05f, slope + 0.2f * fine);
    c = mix(c, h < 0 ? darkRock : rock, rockiness);
    return scaled(c, 1.0f + 0.08f * fine + 0.10f * texelGrain(i, j));
}

// Digits for the station numbers on the map, three columns by five rows, top row first.
const char* const digitRows[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
};

struct MapCanvas {
    std::vector<Colour> texels;
    void put(int i, int j, Colour c) {
        if (i >= 0 && j >= 0 && i < mapPictureSize && j < mapPictureSize)
            texels[static_cast<size_t>(j * mapPictureSize + i)] = c;
    }
};

// A digit whose top-left texel is (left, top), two texels per font dot, ringed in white.
void drawDigit(MapCanvas& canvas, int digit, int left, int top) {
    const Colour ink{120, 20, 20}, halo{250, 248, 240};
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (digitRows[digit][row][col] != '#') continue;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        const int i = left + col * 2 + dx, j = top + row * 2 + dy;
                        if (pass == 0) {
                            for (int hy = -1; hy <= 1; ++hy)
                                for (int hx = -1; hx <= 1; ++hx) canvas.put(i + hx, j + hy, halo);
                        } else {
                            canvas.put(i, j, ink);
                        }
                    }
                }
            }
        }
    }
}

void drawRing(MapCanvas& canvas, float ci, float cj, float radius, Colour c) {
    for (int j = static_cast<int>(cj - radius - 2); j <= static_cast<int>(cj + radius + 2); ++j) {
        for (int i = static_cast<int>(ci - radius - 2); i <= static_cast<int>(ci + radius + 2); ++i) {
            const float d = std::hypot(i + 0.5f - ci, j + 0.5f - cj);
            if (std::fabs(d - radius) < 1.1f) canvas.put(i, j, c);
        }
    }
}

// Fills the station rectangle, so the piers show at their true size.
void drawFootprint(MapCanvas& canvas, const StationPlacement& station, Colour c) {
    GroundPoint corners[4];
    stationFootprint(station, corners);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const GroundPoint& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    const float perTexel = islandMapSize / mapPictureSize;
    for (int j = static_cast<int>(minZ / perTexel); j <= static_cast<int>(maxZ / perTexel); ++j)
        for (int i = static_cast<int>(minX / perTexel); i <= static_cast<int>(maxX / perTexel); ++i) canvas.put(i, j, c);
}

}  // namespace

std::vector<std::uint8_t> heightmapPixels(const IslandHeights& island) {
    std::vector<std::uint8_t> bgr(islandGridSize * islandGridSize * 3);
    for (size_t i = 0; i < island.samples.size(); ++i) {
        bgr[i * 3 + 0] = bgr[i * 3 + 1] = bgr[i * 3 + 2] = island.samples[i];
    }
    return bgr;
}

std::vector<std::uint8_t> terrainColourPixels(const IslandHeights& island) {
    std::vector<std::uint8_t> bgr(static_cast<size_t>(terrainColourSize) * terrainColourSize * 3);
    const float perTexel = islandMapSize / terrainColourSize;
    for (int j = 0; j < terrainColourSize; ++j) {
        for (int i = 0; i < terrainColourSize; ++i) {
            const float x = (i + 0.5f) * perTexel, z = (j + 0.5f) * perTexel;
            putColour(bgr, static_cast<size_t>(j * terrainColourSize + i), groundColour(island, x, z, i, j));
        }
    }
    return bgr;
}

std::vector<std::uint8_t> mapPixels(const IslandHeights& island) {
    const float perTexel = islandMapSize / mapPictureSize;
    std::vector<float> heights(static_cast<size_t>(mapPictureSize) * mapPictureSize);
    for (int j = 0; j < mapPictureSize; ++j)
        for (int i = 0; i < mapPictureSize; ++i)
            heights[static_cast<size_t>(j * mapPictureSize + i)] =
                island.surfaceHeight((i + 0.5f) * perTexel, (j + 0.5f) * perTexel);
    auto heightOf = [&](int i, int j) {
        i = std::clamp(i, 0, mapPictureSize - 1);
        j = std::clamp(j, 0, mapPictureSize - 1);
        return heights[static_cast<size_t>(j * mapPictureSize + i)];
    };

    const Colour shallow{172, 216, 230}, deep{46, 98, 156}, beach{234, 222, 172}, lowland{132, 172, 98};
    const Colour upland{196, 182, 128}, summit{150, 120, 92}, coastLine{40, 52, 68}, gridLine{120, 160, 196};
    MapCanvas canvas;
    canvas.texels.resize(heights.size());
    for (int j = 0; j < mapPictureSize; ++j) {
        for (int i = 0; i < mapPictureSize; ++i) {
            const float h = heightOf(i, j);
            Colour c;
            if (h < 0) {
                c = mix(shallow, deep, smoothstep(0, 45, -h));
                // A faint chart grid every 1024 world units on the water.
                if (i % 64 == 0 || j % 64 == 0) c = mix(c, gridLine, 0.35f);
            } else {
                c = h < 12 ? beach : mix(lowland, upland, smoothstep(20, 140, h));
                c = mix(c, summit, smoothstep(160, 280, h));
                // Hill shading lit from the map's top-left corner.
                const float gx = (heightOf(i + 1, j) - heightOf(i - 1, j)) / (2 * perTexel);
                const float gz = (heightOf(i, j + 1) - heightOf(i, j - 1)) / (2 * perTexel);
                const float light = std::clamp(1.0f - 1.6f * (gx + gz), 0.6f, 1.3f);
                c = scaled(c, light);
            }
            const bool land = h >= 0;
            const bool coast = land != (heightOf(i + 1, j) >= 0) || land != (heightOf(i, j + 1) >= 0) ||
                               land != (heightOf(i - 1, j) >= 0) || land != (heightOf(i, j - 1) >= 0);
            if (coast && land) c = coastLine;
            canvas.put(i, j, c);
        }
    }

    // Stations: the piers at their size, a ring where the boat docks and the station number.
    const Colour pierWood{112, 72, 40}, ring{196, 40, 30};
    for (const StationPlacement& s : stationPlacements)
        if (s.footprintKind != 1) drawFootprint(canvas, s, pierWood);
    PierShore shores[pierShoreCount];
    computePierShores(shores);
    for (const PierShore& pier : shores) {
        const float mid = pier.reach * 0.5f;
        const float ci = (pier.landEnd.x + pier.seaward.x * mid) / perTexel;
        const float cj = (pier.landEnd.z + pier.seaward.z * mid) / perTexel;
        drawRing(canvas, ci, cj, 7, ring);
        const float li = (pier.landEnd.x + pier.seaward.x * (pier.reach + 150)) / perTexel;
        const float lj = (pier.landEnd.z + pier.seaward.z * (pier.reach + 150)) / perTexel;
        drawDigit(canvas, pier.pierId, static_cast<int>(li) - 3, static_cast<int>(lj) - 5);
    }
    for (const StationPlacement& s : stationPlacements) {
        if (s.footprintKind != 1) continue;
        const float ci = s.x / perTexel, cj = s.z / perTexel;
        drawRing(canvas, ci, cj, 5, ring);
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) canvas.put(static_cast<int>(ci) + di, static_cast<int>(cj) + dj, ring);
        drawDigit(canvas, s.pierId, static_cast<int>(ci) + 9, static_cast<int>(cj) - 5);
    }

    // A frame around the chart.
    const Colour frame{64, 52, 40};
    for (int k = 0; k < mapPictureSize; ++k) {
        for (int w = 0; w < 3; ++w) {
            canvas.put(k, w, frame), canvas.put(k, mapPictureSize - 1 - w, frame);
            canvas.put(w, k, frame), canvas.put(mapPictureSize - 1 - w, k, frame);
        }
    }

    std::vector<std::uint8_t> bgr(canvas.texels.size() * 3);
    for (size_t t = 0; t < canvas.texels.size(); ++t) putColour(bgr, t, canvas.texels[t]);
    return bgr;
}
