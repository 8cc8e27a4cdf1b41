// Island heights: coast polygons, height profiles and the local shaping around piers and wrecks.
#include "island/island_heights.h"

#include <algorithm>
#include <cmath>

#include "island/island_layout.h"
#include "toolkit/noise.h"

namespace {

// ---- coasts --------------------------------------------------------------------------------

// One land mass: its coast as a polygon and the shape of the ground inside it.
struct LandMass {
    std::vector<GroundPoint> coast;
    float hillHeight;  // how high the interior rises above the beach
    float beachWidth;  // how far inland the sand reaches where the coast is gentle
    float riseLength;  // how quickly the ground climbs towards the hills
};

std::vector<GroundPoint> circleCoast(float cx, float cz, float radius, int corners) {
    std::vector<GroundPoint> coast;
    for (int i = 0; i < corners; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        coast.push_back({cx + radius * std::cos(a), cz + radius * std::sin(a)});
    }
    return coast;
}

// The coasts are drawn around the placements: the pier ends sit on these lines, the stations,
// the wreck and the start positions lie well off them.
std::vector<LandMass> landMasses() {
    std::vector<LandMass> lands;
    // The east land with the bay cut into it: pier 2 and pier 6 on its west shore, pier 0 on the
    // bay's north shore.
    lands.push_back({{{6440, 1250}, {6700, 1130}, {7200, 1080}, {7650, 1180}, {7870, 1500}, {7900, 2200},
                      {7880, 2900}, {7900, 3600}, {7820, 4300}, {7820, 5000}, {7650, 5550}, {7300, 5800},
                      {6950, 5780}, {6700, 5500}, {6600, 5000}, {6680, 4500}, {6720, 4100}, {6800, 3910},
                      {7100, 3862}, {7372, 3852}, {7500, 3830}, {7560, 3700}, {7560, 3500}, {7480, 3390},
                      {7000, 3345}, {6600, 3345}, {6480, 3330}, {6482, 3290}, {6472, 3000}, {6445, 2500},
                      {6432, 2000}, {6424, 1454}, {6430, 1350}},
                     330, 70, 300});
    // The west land; pier 3 reaches out from its east shore.
    lands.push_back({{{420, 1150}, {900, 980}, {1350, 1050}, {1560, 1300}, {1640, 1800}, {1615, 2200},
                      {1614, 2390}, {1640, 2700}, {1700, 3200}, {1600, 3800}, {1400, 4300}, {1000, 4560},
                      {600, 4450}, {420, 3900}, {380, 3000}, {360, 2000}},
                     300, 60, 260});
    // The south coast with pier 1 and its bar.
    lands.push_back({{{2500, 380}, {2900, 520}, {3500, 580}, {4000, 602}, {4345, 612}, {4700, 600},
                      {5200, 560}, {5700, 470}, {6050, 330}, {6100, 200}, {5600, 100}, {3000, 100},
                      {2400, 200}},
                     130, 80, 200});
    // The north coast with piers 4 and 8.
    lands.push_back({{{1500, 7950}, {1700, 7760}, {2200, 7700}, {2768, 7688}, {3300, 7630}, {3800, 7350},
                      {4300, 7000}, {4900, 6770}, {5401, 6694}, {5850, 6720}, {6250, 6950}, {6450, 7350},
                      {6350, 7800}, {6000, 8000}, {4000, 8060}, {2000, 8060}},
                     340, 70, 280});
    // The island in the middle of the bay, the big rocks on its crown.
    lands.push_back({{{3650, 4500}, {3900, 4150}, {4350, 4050}, {4800, 4200}, {5050, 4550}, {5000, 5000},
                      {4700, 5350}, {4250, 5450}, {3850, 5250}, {3620, 4900}},
                     260, 60, 220});
    // The lighthouse islet, a rocky knoll.
    lands.push_back({circleCoast(5376, 1920, 170, 10), 20, 20, 60});
    // Small islands that break up the open water.
    lands.push_back({circleCoast(2600, 3300, 230, 9), 45, 70, 120});
    lands.push_back({circleCoast(1850, 5900, 320, 11), 120, 60, 160});
    lands.push_back({circleCoast(6050, 5150, 170, 8), 6, 120, 100});
    return lands;
}

// Signed distance to a polygon's edge: positive inside.
float signedDistance(const std::vector<GroundPoint>& polygon, float x, float z) {
    float best = 1e30f;
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const GroundPoint a = polygon[j], b = polygon[i];
        const float ex = b.x - a.x, ez = b.z - a.z;
        const float t = std::clamp(((x - a.x) * ex + (z - a.z) * ez) / (ex * ex + ez * ez), 0.0f, 1.0f);
        best = std::min(best, std::hypot(x - (a.x + t * ex), z - (a.z + t * ez)));
        if ((a.z > z) != (b.z > z) && x < a.x + (z - a.z) / (b.z - a.z) * ex) inside = !inside;
    }
    return inside ? best : -best;
}

// Places where the coast is a cliff rather than a beach: the falloff of each is smooth.
struct CliffZone {
    float x, z, radius;
};
const CliffZone cliffZones[] = {
    {600, 1800, 900},   // the west land's south-west shoulder
    {4750, 4350, 450},  // the island's east flank under the rocks
    {5376, 1920, 300},  // the lighthouse islet
    {7800, 4700, 700},  // the east land's far shore
    {4200, 7400, 500},  // a headland on the north coast
};

float cliffAmount(float x, float z) {
    float amount = 0;
    for (const CliffZone& zone : cliffZones) {
        const float d = std::hypot(x - zone.x, z - zone.z);
        amount = std::max(amount, 1.0f - smoothstep(zone.radius * 0.7f, zone.radius, d));
    }
    return amount;
}

// Near the fixed placements the coast keeps the drawn line; far from them noise roughens it.
float coastNoiseWeight(float x, float z) {
    float nearest = 1e30f;
    for (const StationPlacement& s : stationPlacements()) nearest = std::min(nearest, std::hypot(x - s.x, z - s.z));
    for (const FixedObject& o : fixedObjects()) nearest = std::min(nearest, std::hypot(x - o.x, z - o.z));
    return smoothstep(220, 520, nearest);
}

// ---- height profiles -----------------------------------------------------------------------

// The boat grounds where the ground is above -3, and the heightmap keeps heights in steps of 2
// (-4.12, -2.12, -0.12, 1.88 ...). Land starts at the first step above the water and the seabed at
// the fourth step below it, so every grid edge that crosses the coast climbs at least 10 units: the
// water shallow enough to ground the boat is the narrow ramp the grid draws between the two, under
// 20 units wide along a cell's side and 27 along its diagonal, right under the beach, where the
// colour picture paints it as sand.
constexpr float lowestLand = 1.2f;      // stored as 1.88
constexpr float highestSeabed = -7.5f;  // stored as -8.12

float landHeight(const LandMass& land, float d, float x, float z, float cliff) {
    const float hills = std::clamp(0.6f + 0.8f * fractalNoise(x / 1100, z / 1100, 4, 11), 0.15f, 1.3f);
    const float interior = land.hillHeight * (1 - std::exp(-d / land.riseLength)) * hills;
    // Ridged noise: sharp crests and valleys between them.
    const float crest = 1 - std::fabs(fractalNoise(x / 520, z / 520, 4, 12));
    const float ridges = land.hillHeight * 0.35f * (crest * crest - 0.45f) * smoothstep(80, 400, d);
    const float beach = std::min(d / land.beachWidth, 1.0f) * 13.0f + interior * smoothstep(0, land.beachWidth * 2, d);
    const float rocky = std::min(d / 40.0f, 1.0f) * 55.0f + interior;
    return std::max(lerp(beach, rocky, cliff) + ridges, lowestLand);
}

float seabedHeight(float d, float x, float z, float cliff) {
    const float distance = -d;
    const float shelf = highestSeabed - distance * 0.05f;
    const float steep = -12.0f - distance * 0.06f;
    float h = lerp(shelf, steep, cliff);
    const float floor = -48.0f + 6.0f * fractalNoise(x / 700, z / 700, 3, 21);
    h = std::max(h, floor);
    h += 3.0f * fractalNoise(x / 220, z / 220, 2, 22) * smoothstep(100, 400, distance);
    return std::min(h, highestSeabed);
}

// The map's border is open sea, so the map's last column (which the game fills from the first
// pixel of the next row) and its top row (always -90.12) match what lies around them.
float capAtMapEdge(float h, float x, float z) {
    const float edge = std::min(std::min(x, z), std::min(islandMapSize - x, islandMapSize - z));
    const float cap = -70.0f + 570.0f * std::clamp((edge - 100.0f) / 300.0f, 0.0f, 1.0f);
    return std::min(h, cap);
}

// ---- local shaping -------------------------------------------------------------------------

// Around each pier the ground runs from a low quay at the land end into water deep enough to
// dock in, all along the pier and beside it.
float shapePier(float h, const PierShore& pier, float x, float z) {
    const float dx = x - pier.landEnd.x, dz = z - pier.landEnd.z;
    const float along = dx * pier.seaward.x + dz * pier.seaward.z;
    const float across = std::fabs(-dx * pier.seaward.z + dz * pier.seaward.x);
    // Full strength along the pier and 70 units to either side, fading out beyond its far end
    // and some way inland.
    const float weight = (1 - smoothstep(70, 150, across)) *
                         (1 - smoothstep(pier.reach + 60, pier.reach + 170, along)) *
                         (1 - smoothstep(90, 160, -along));
    if (weight <= 0) return h;
    // Deep water from 24 units out, the quay's level from 40 units inland, a steady slope between:
    // the shore line falls a little behind the land end, within one grid cell of it.
    float target;
    if (along >= 24) {
        target = -14.0f;
    } else if (along <= -40) {
        target = std::max(h, 8.0f);
    } else {
        target = lerp(-14.0f, 8.0f, (24 - along) / 64.0f);
    }
    return lerp(h, target, weight);
}

// A round patch of ground pulled towards a height: full within inner, fading out to outer.
struct HeightStamp {
    float x, z;
    float height;
    float inner, outer;
};
HeightStamp stampAt(const char* placement, float height, float inner, float outer) {
    const GroundPoint point = placementPoint(placement);
    return {point.x, point.z, height, inner, outer};
}
const HeightStamp heightStamps[] = {
    stampAt("bar behind pier 1", 7, 50, 150),    // terrace for the bar
    stampAt("bar behind pier 0", 7, 50, 150),    // terrace for the bar
    stampAt("lighthouse", 30, 40, 120),          // the lighthouse knoll
    stampAt("wreck", -7, 110, 320),              // the shoal of the wreck and its spilled cargo
    stampAt("aircraft", -14, 120, 350),          // just under the aircraft's belly, below buoy 9
    stampAt("rocks under buoy 7", -42, 80, 300), // the sunken rock under buoy 7
    {4270, 1080, -12, 90, 220},   // open water at the startup place
    {4350, 1186, -12, 90, 220},   // and at the menu boat
};

float applyStamp(float h, const HeightStamp& stamp, float x, float z) {
    const float d = std::hypot(x - stamp.x, z - stamp.z);
    const float weight = 1 - smoothstep(stamp.inner, stamp.outer, d);
    return lerp(h, stamp.height, weight);
}

float designedHeight(const std::vector<LandMass>& lands, const PierShore shores[], float x, float z) {
    // The coast of the nearest land mass decides; noise shifts it where nothing is placed.
    const float jitter = (420.0f * fractalNoise(x / 1100, z / 1100, 2, 5) + 130.0f * fractalNoise(x / 260, z / 260, 3, 6)) *
                         coastNoiseWeight(x, z);
    size_t nearest = 0;
    float d = -1e30f;
    for (size_t i = 0; i < lands.size(); ++i) {
        const float di = signedDistance(lands[i].coast, x, z) + jitter;
        if (di > d) {
            d = di;
            nearest = i;
        }
    }
    const float cliff = cliffAmount(x, z);
    float h = d >= 0 ? landHeight(lands[nearest], d, x, z, cliff) : seabedHeight(d, x, z, cliff);
    for (const HeightStamp& stamp : heightStamps) h = applyStamp(h, stamp, x, z);
    for (int i = 0; i < pierShoreCount; ++i) h = shapePier(h, shores[i], x, z);
    return capAtMapEdge(h, x, z);
}

}  // namespace

std::uint8_t heightToSample(float height) {
    const float s = std::round((height + 90.12f) / 2.0f);
    return static_cast<std::uint8_t>(std::clamp(s, 0.0f, 255.0f));
}

float sampleToHeight(std::uint8_t sample) { return static_cast<float>(sample) * 2.0f - 90.12f; }

float IslandHeights::gridHeight(int c, int r) const {
    const int index = r * islandGridSize + c;
    if (index < 0 || index >= islandGridSize * islandGridSize) return sampleToHeight(0);
    return sampleToHeight(samples[static_cast<size_t>(index)]);
}

float IslandHeights::surfaceHeight(float x, float z) const {
    const float gx = std::clamp(x / islandCellSize, 0.0f, islandGridSize - 0.0001f);
    const float gz = std::clamp(z / islandCellSize, 0.0f, islandGridSize - 0.0001f);
    const int c = static_cast<int>(gx), r = static_cast<int>(gz);
    const float fx = gx - c, fz = gz - r;
    const float h00 = gridHeight(c, r), h10 = gridHeight(c + 1, r);
    const float h01 = gridHeight(c, r + 1), h11 = gridHeight(c + 1, r + 1);
    // The cell's first triangle holds the corners (c, r), (c + 1, r), (c, r + 1).
    if (fx + fz <= 1) return h00 + fx * (h10 - h00) + fz * (h01 - h00);
    return h11 + (1 - fx) * (h01 - h11) + (1 - fz) * (h10 - h11);
}

// Where the ground rises faster than this per grid step, the colour picture stretched over the
// map smears into streaks and the coast crosses each cell near its seaward corner, so the shore
// follows the grid in steps. 48 units in 64 is a slope of about 37 degrees.
constexpr float steepestRise = 48.0f;
// Ground near a fixed placement keeps its designed shape: round a station the quay and the water
// the pier stands in, round a scenery object the terrace or knoll it stands on.
constexpr float keptAroundStations = 200.0f;
constexpr float keptAroundObjects = 120.0f;

namespace {

bool nearAFixedPlacement(float x, float z) {
    for (const StationPlacement& s : stationPlacements())
        if (std::hypot(x - s.x, z - s.z) < keptAroundStations) return true;
    for (const FixedObject& o : fixedObjects())
        if (std::hypot(x - o.x, z - o.z) < keptAroundObjects) return true;
    return false;
}

// Lowers every point that stands more than steepestRise per step above a neighbour (a diagonal
// step allows its longer length), until none does: cliff tops are cut back into slopes. Nothing is
// raised, so no water becomes shallower and every point of open water stays open.
void boundSlopes(std::vector<float>& heights, const std::vector<bool>& kept) {
    const int n = islandGridSize;
    const float diagonal = steepestRise * 1.41421356f;
    bool changed = true;
    while (changed) {
        changed = false;
        // A forward and a backward sweep carry a lowering across the map in both directions.
        for (int pass = 0; pass < 2; ++pass) {
            for (int k = 0; k < n * n; ++k) {
                const int index = pass == 0 ? k : n * n - 1 - k;
                if (kept[static_cast<size_t>(index)]) continue;
                const int r = index / n, c = index % n;
                float lowest = heights[static_cast<size_t>(index)];
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) {
                        const int rr = r + dr, cc = c + dc;
                        if ((dr == 0 && dc == 0) || rr < 0 || cc < 0 || rr >= n || cc >= n) continue;
                        const float step = dr != 0 && dc != 0 ? diagonal : steepestRise;
                        lowest = std::min(lowest, heights[static_cast<size_t>(rr * n + cc)] + step);
                    }
                if (lowest < heights[static_cast<size_t>(index)] - 0.01f) {
                    heights[static_cast<size_t>(index)] = lowest;
                    changed = true;
                }
            }
        }
    }
}

}  // namespace

const IslandHeights& theIsland() {
    static const IslandHeights island = designIsland();
    return island;
}

IslandHeights designIsland() {
    const std::vector<LandMass> lands = landMasses();
    PierShore shores[pierShoreCount];
    computePierShores(shores);
    std::vector<float> heights(islandGridSize * islandGridSize);
    std::vector<bool> kept(heights.size());
    for (int r = 0; r < islandGridSize; ++r) {
        for (int c = 0; c < islandGridSize; ++c) {
            const size_t index = static_cast<size_t>(r * islandGridSize + c);
            heights[index] = designedHeight(lands, shores, c * islandCellSize, r * islandCellSize);
            kept[index] = nearAFixedPlacement(c * islandCellSize, r * islandCellSize);
        }
    }
    boundSlopes(heights, kept);
    IslandHeights island;
    island.samples.resize(heights.size());
    for (size_t i = 0; i < heights.size(); ++i) island.samples[i] = heightToSample(heights[i]);
    return island;
}
