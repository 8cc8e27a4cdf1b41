// Island pictures: colours the ground by height and slope, and draws the chart the HUD shows.
#include "island/island_pictures.h"

#include <algorithm>
#include <cmath>

#include "island/island_layout.h"
#include "island/sea_floor.h"
#include "toolkit/canvas.h"
#include "toolkit/noise.h"

namespace {

// The ground colours are cut down to whole bytes (not rounded), as the terrain map has always been
// coloured.
Colour wholeBytes(Colour c) {
    return {std::floor(std::clamp(c.r, 0.0f, 255.0f)), std::floor(std::clamp(c.g, 0.0f, 255.0f)),
            std::floor(std::clamp(c.b, 0.0f, 255.0f))};
}

// Steepness of the drawn surface: rise over run, measured across a few units.
float slopeAt(const IslandHeights& island, float x, float z) {
    const float step = 8.0f;
    const float gx = (island.surfaceHeight(x + step, z) - island.surfaceHeight(x - step, z)) / (2 * step);
    const float gz = (island.surfaceHeight(x, z + step) - island.surfaceHeight(x, z - step)) / (2 * step);
    return std::hypot(gx, gz);
}

// The boat grounds where the ground is above -3; down to this depth the seabed is painted sand.
constexpr float shallowSandDepth = -3.5f;

Colour groundColour(const IslandHeights& island, float x, float z, int i, int j) {
    // The shallows over pale sand; the deep sea floor in the colour of the sky box's floor.
    // The water blends away much of the ground's red, so sand that shows pale turquoise through it
    // is painted with a cool cast.
    const Colour deepSeabed = deepSeabedColour, seabed{150, 180, 185}, shallowSand{192, 250, 236};
    const Colour wetSand{184, 166, 118}, drySand{228, 213, 166};
    const Colour meadow{92, 138, 56}, dryGrass{134, 146, 70}, woods{54, 96, 42}, rock{128, 120, 108};
    const Colour darkRock{86, 82, 76}, highRock{156, 150, 140};

    const float h = island.surfaceHeight(x, z);
    const float slope = slopeAt(island, x, z);
    const float broad = fractalNoise(x / 420, z / 420, 3, 41);
    const float fine = fractalNoise(x / 45, z / 45, 2, 42);

    Colour c;
    if (h < 0) {
        // Water shallow enough to ground the boat shows pale sand, with a little margin for the
        // texture's filtering; below it the seabed darkens quickly, so the boat's limit shows.
        c = mixColour(shallowSand, seabed, smoothstep(shallowSandDepth, -7, h));
        c = mixColour(c, deepSeabed, smoothstep(-8, -45, h + 6 * broad));
    } else {
        c = mixColour(wetSand, drySand, smoothstep(0.5f, 3.5f, h));
        // Grass begins a little above the sand line, unevenly.
        Colour grass = mixColour(meadow, dryGrass, std::clamp(0.5f + 0.7f * broad, 0.0f, 1.0f));
        grass = mixColour(grass, woods, smoothstep(0.05f, 0.45f, fractalNoise(x / 240, z / 240, 3, 43)));
        c = mixColour(c, grass, smoothstep(11 + 4 * fine, 18 + 4 * fine, h));
        c = mixColour(c, highRock, smoothstep(170, 260, h + 40 * broad));
    }
    // Steep ground shows bare rock, above the water line and below the grounding sand.
    const float rockiness = smoothstep(0.55f, 1.05f, slope + 0.2f * fine) *
                            (h < 0 ? smoothstep(shallowSandDepth, shallowSandDepth - 2, h) : 1.0f);
    c = mixColour(c, h < 0 ? darkRock : rock, rockiness);
    return scaleColour(c, 1.0f + 0.08f * fine + 0.10f * texelGrain(i, j));
}

// Digits for the station numbers on the map, three columns by five rows, top row first.
const char* const digitRows[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
};

// Paints a texel of the chart; texels off the picture are left out.
void put(Canvas& canvas, int i, int j, Colour c) {
    if (canvas.contains(i, j)) canvas.set(i, j, c);
}

// A digit whose top-left texel is (left, top), two texels per font dot, ringed in white.
void drawDigit(Canvas& canvas, int digit, int left, int top) {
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
                                for (int hx = -1; hx <= 1; ++hx) put(canvas, i + hx, j + hy, halo);
                        } else {
                            put(canvas, i, j, ink);
                        }
                    }
                }
            }
        }
    }
}

void drawRing(Canvas& canvas, float ci, float cj, float radius, Colour c) {
    for (int j = static_cast<int>(cj - radius - 2); j <= static_cast<int>(cj + radius + 2); ++j) {
        for (int i = static_cast<int>(ci - radius - 2); i <= static_cast<int>(ci + radius + 2); ++i) {
            const float d = std::hypot(i + 0.5f - ci, j + 0.5f - cj);
            if (std::fabs(d - radius) < 1.1f) put(canvas, i, j, c);
        }
    }
}

// Fills the station rectangle, so the piers show at their true size.
void drawFootprint(Canvas& canvas, const StationPlacement& station, Colour c) {
    GroundPoint corners[4];
    stationFootprint(station, corners);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const GroundPoint& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    const float perTexel = islandMapSize / mapPictureSize;
    for (int j = static_cast<int>(minZ / perTexel); j <= static_cast<int>(maxZ / perTexel); ++j)
        for (int i = static_cast<int>(minX / perTexel); i <= static_cast<int>(maxX / perTexel); ++i) put(canvas, i, j, c);
}

}  // namespace

Canvas heightmapCanvas(const IslandHeights& island) {
    Canvas canvas(islandGridSize, islandGridSize);
    for (int r = 0; r < islandGridSize; ++r)
        for (int c = 0; c < islandGridSize; ++c) {
            const float sample = island.samples[static_cast<size_t>(r * islandGridSize + c)];
            canvas.set(c, r, {sample, sample, sample});
        }
    return canvas;
}

Canvas terrainColourCanvas(const IslandHeights& island) {
    Canvas canvas(terrainColourSize, terrainColourSize);
    const float perTexel = islandMapSize / terrainColourSize;
    for (int j = 0; j < terrainColourSize; ++j) {
        for (int i = 0; i < terrainColourSize; ++i) {
            const float x = (i + 0.5f) * perTexel, z = (j + 0.5f) * perTexel;
            canvas.set(i, j, wholeBytes(groundColour(island, x, z, i, j)));
        }
    }
    return canvas;
}

Canvas mapCanvas(const IslandHeights& island) {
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
    Canvas canvas(mapPictureSize, mapPictureSize);
    for (int j = 0; j < mapPictureSize; ++j) {
        for (int i = 0; i < mapPictureSize; ++i) {
            const float h = heightOf(i, j);
            Colour c;
            if (h < 0) {
                c = mixColour(shallow, deep, smoothstep(0, 45, -h));
                // A faint chart grid every 1024 world units on the water.
                if (i % 64 == 0 || j % 64 == 0) c = mixColour(c, gridLine, 0.35f);
            } else {
                c = h < 12 ? beach : mixColour(lowland, upland, smoothstep(20, 140, h));
                c = mixColour(c, summit, smoothstep(160, 280, h));
                // Hill shading lit from the map's top-left corner.
                const float gx = (heightOf(i + 1, j) - heightOf(i - 1, j)) / (2 * perTexel);
                const float gz = (heightOf(i, j + 1) - heightOf(i, j - 1)) / (2 * perTexel);
                const float light = std::clamp(1.0f - 1.6f * (gx + gz), 0.6f, 1.3f);
                c = scaleColour(c, light);
            }
            const bool land = h >= 0;
            const bool coast = land != (heightOf(i + 1, j) >= 0) || land != (heightOf(i, j + 1) >= 0) ||
                               land != (heightOf(i - 1, j) >= 0) || land != (heightOf(i, j - 1) >= 0);
            if (coast && land) c = coastLine;
            canvas.set(i, j, wholeBytes(c));
        }
    }

    // Stations: the piers at their size, a ring where the boat docks and the station number.
    const Colour pierWood{112, 72, 40}, ring{196, 40, 30};
    for (const StationPlacement& s : stationPlacements())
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
    for (const StationPlacement& s : stationPlacements()) {
        if (s.footprintKind != 1) continue;
        const float ci = s.x / perTexel, cj = s.z / perTexel;
        drawRing(canvas, ci, cj, 5, ring);
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) put(canvas, static_cast<int>(ci) + di, static_cast<int>(cj) + dj, ring);
        drawDigit(canvas, s.pierId, static_cast<int>(ci) + 9, static_cast<int>(cj) - 5);
    }

    // A frame around the chart.
    const Colour frame{64, 52, 40};
    for (int k = 0; k < mapPictureSize; ++k) {
        for (int w = 0; w < 3; ++w) {
            put(canvas, k, w, frame), put(canvas, k, mapPictureSize - 1 - w, frame);
            put(canvas, w, k, frame), put(canvas, mapPictureSize - 1 - w, k, frame);
        }
    }

    return canvas;
}
