// Island: the generated heightmap against every placement the game makes on it, through the
// game's own terrain loader and height query.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/world_setup.h"
#include "physics/pier_collision.h"
#include "resources/random.h"
#include "resources/scenery_file.h"
#include "resources/texture_loader.h"
#include "support/footprints.h"
#include "world/terrain.h"

namespace {

// The boat grounds where the ground is higher than this (the boat's grounding test).
constexpr float groundingHeight = -3.0f;
// The game counts a boat within this distance of a station as docked there.
constexpr float dockingRadius = 60.0f;

class IslandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Outside a window the texture uploads do nothing; the heights are what is tested here.
        loadTerrain("data/textures/heightmap4.bmp", "data/textures/terrain4.bmp");
    }
    void SetUp() override { ASSERT_TRUE(terrain.loaded) << "data/textures/heightmap4.bmp did not load"; }
};

float ground(FlatPoint p) { return heightAt(p.x, p.z); }

FlatPoint lerpPoint(FlatPoint a, FlatPoint b, float t) { return {a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t}; }

// Every point along the hull's outline, a few units apart, and its centre line.
std::vector<FlatPoint> hullOutline(const Footprint& hull) {
    std::vector<FlatPoint> points;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 8; ++k) points.push_back(lerpPoint(hull.corners[i], hull.corners[(i + 1) % 4], k / 8.0f));
    for (int k = 0; k <= 8; ++k)
        points.push_back(lerpPoint(lerpPoint(hull.corners[0], hull.corners[1], 0.5f),
                                   lerpPoint(hull.corners[2], hull.corners[3], 0.5f), k / 8.0f));
    return points;
}

bool hullClearOfPiers(const Footprint& hull) {
    for (const StationRecord& s : builtInStations()) {
        const Footprint pier = kindFootprint(s.kind, s.x, s.z, s.rotationY);
        if (s.kind != buoyKind && footprintsOverlap(hull, pier)) return false;
        for (const FlatPoint& corner : hull.corners)
            if (cornerTestHits(pier, corner)) return false;
    }
    return true;
}

// A pose the boat can float in: no grounding anywhere under the hull, no pier touched.
bool poseIsClear(float x, float z, float heading) {
    if (heightAt(x, z) >= groundingHeight) return false;
    const Footprint hull = hullFootprint(x, z, heading);
    for (const FlatPoint& p : hullOutline(hull))
        if (ground(p) >= groundingHeight) return false;
    return hullClearOfPiers(hull);
}

// The navigable water as a grid of 16-unit squares: a square is open when a disc wider than the
// hull around its centre keeps clear of ground above the grounding height and of every pier.
struct WaterGrid {
    static constexpr int side = 512;
    static constexpr float spacing = 8192.0f / side;
    static constexpr float clearance = 8.0f;
    std::vector<int> region;  // -1 closed, otherwise the number of the connected stretch

    FlatPoint centre(int i, int j) const { return {(i + 0.5f) * spacing, (j + 0.5f) * spacing}; }
    int at(int i, int j) const { return region[static_cast<size_t>(j * side + i)]; }

    static bool open(FlatPoint c) {
        if (ground(c) >= groundingHeight) return false;
        for (int k = 0; k < 8; ++k) {
            const float a = k * 0.785398f;
            if (heightAt(c.x + clearance * std::cos(a), c.z + clearance * std::sin(a)) >= groundingHeight) return false;
        }
        for (const StationRecord& s : builtInStations())
            if (s.kind != buoyKind && distanceToFootprint(kindFootprint(s.kind, s.x, s.z, s.rotationY), c) <= clearance)
                return false;
        return true;
    }

    WaterGrid() : region(static_cast<size_t>(side) * side, -1) {
        std::vector<char> isOpen(region.size());
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) isOpen[static_cast<size_t>(j * side + i)] = open(centre(i, j));
        int next = 0;
        std::vector<int> queue;
        for (size_t start = 0; start < region.size(); ++start) {
            if (!isOpen[start] || region[start] >= 0) continue;
            region[start] = next;
            queue.assign(1, static_cast<int>(start));
            while (!queue.empty()) {
                const int n = queue.back();
                queue.pop_back();
                const int i = n % side, j = n / side;
                const int neighbours[4][2] = {{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}};
                for (const auto& nb : neighbours) {
                    if (nb[0] < 0 || nb[1] < 0 || nb[0] >= side || nb[1] >= side) continue;
                    const size_t m = static_cast<size_t>(nb[1] * side + nb[0]);
                    if (isOpen[m] && region[m] < 0) {
                        region[m] = next;
                        queue.push_back(static_cast<int>(m));
                    }
                }
            }
            ++next;
        }
    }

    // The stretch of water that reaches the map's border: the open sea.
    int openSea() const {
        for (int k = 0; k < side; ++k) {
            const int candidates[4] = {at(k, 0), at(0, k), at(k, side - 1), at(side - 1, k)};
            for (int r : candidates)
                if (r >= 0) return r;
        }
        return -1;
    }

    // The stretch a boat at p can join: an open square within reach whose way to p stays afloat.
    int regionNear(FlatPoint p) const {
        const int ci = static_cast<int>(p.x / spacing), cj = static_cast<int>(p.z / spacing);
        for (int j = cj - 1; j <= cj + 1; ++j) {
            for (int i = ci - 1; i <= ci + 1; ++i) {
                if (i < 0 || j < 0 || i >= side || j >= side || at(i, j) < 0) continue;
                bool afloat = true;
                for (int k = 0; k <= 8; ++k)
                    if (ground(lerpPoint(p, centre(i, j), k / 8.0f)) >= groundingHeight) afloat = false;
                if (afloat) return at(i, j);
            }
        }
        return -1;
    }
};

const WaterGrid& waterGrid() {
    static const WaterGrid grid;
    return grid;
}

struct Pose {
    float x, z, heading;
};

// A docking spot of a station: a clear pose on open, connected water within the docking radius
// of one of the station's records.
bool findDockingSpot(int pierId, Pose& found) {
    const WaterGrid& grid = waterGrid();
    const int sea = grid.openSea();
    for (const StationRecord& s : builtInStations()) {
        if (s.pierId != pierId) continue;
        const int i0 = static_cast<int>((s.x - dockingRadius) / WaterGrid::spacing);
        const int j0 = static_cast<int>((s.z - dockingRadius) / WaterGrid::spacing);
        for (int j = std::max(j0, 0); j <= std::min(j0 + 8, WaterGrid::side - 1); ++j) {
            for (int i = std::max(i0, 0); i <= std::min(i0 + 8, WaterGrid::side - 1); ++i) {
                const FlatPoint c = grid.centre(i, j);
                if (std::hypot(c.x - s.x, c.z - s.z) >= dockingRadius - 1 || grid.at(i, j) != sea) continue;
                for (float heading = 0; heading < 360; heading += 15) {
                    if (poseIsClear(c.x, c.z, heading)) {
                        found = {c.x, c.z, heading};
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

// The land-side end of a pier's short part, the far end, and the direction out to sea.
struct PierEnds {
    FlatPoint land, sea;
};

PierEnds pierEnds(int pierId) {
    const StationRecord* shortPier = nullptr;
    const StationRecord* longPier = nullptr;
    for (const StationRecord& s : builtInStations()) {
        if (s.pierId == pierId && s.kind == shortPierKind) shortPier = &s;
        if (s.pierId == pierId && s.kind == longPierKind) longPier = &s;
    }
    const Footprint f = kindFootprint(shortPierKind, shortPier->x, shortPier->z, shortPier->rotationY);
    const FlatPoint a = lerpPoint(f.corners[0], f.corners[1], 0.5f), b = lerpPoint(f.corners[2], f.corners[3], 0.5f);
    // The land end points away from the long part; without one, towards the bar on the shore.
    FlatPoint away;
    bool awayIsLand = false;
    if (longPier) {
        away = {longPier->x, longPier->z};
    } else {
        away = placementPoint(pierId == 1 ? "bar behind pier 1" : "bar behind pier 0");
        awayIsLand = true;
    }
    const float da = std::hypot(a.x - away.x, a.z - away.z), db = std::hypot(b.x - away.x, b.z - away.z);
    const bool aIsLand = awayIsLand ? da < db : da > db;
    return aIsLand ? PierEnds{a, b} : PierEnds{b, a};
}

FlatPoint beyond(FlatPoint from, FlatPoint towards, float distance) {
    const float dx = towards.x - from.x, dz = towards.z - from.z, length = std::hypot(dx, dz);
    return {from.x - dx / length * distance, from.z - dz / length * distance};
}

}  // namespace

TEST(FootprintsTest, RectanglesFollowTheRotationRuleAndTheCornerTest) {
    const Footprint straight = kindFootprint(shortPierKind, 0, 0, 0);
    const FlatPoint expected[4] = {{-23.0318f, -29.884f}, {-5.38001f, -29.884f}, {-5.38001f, 26.9925f}, {-23.0318f, 26.9925f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(straight.corners[i].x, expected[i].x, 1e-3);
        EXPECT_NEAR(straight.corners[i].z, expected[i].z, 1e-3);
    }
    const Footprint turned = kindFootprint(shortPierKind, 0, 0, 90);
    EXPECT_NEAR(turned.corners[0].x, -29.884f, 1e-3);
    EXPECT_NEAR(turned.corners[0].z, 23.0318f, 1e-3);

    // The corner test takes every point strictly inside, the triangle next to edge c2-c3 too.
    const Footprint square = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    struct Case {
        FlatPoint p;
        bool hit, inside;
    };
    const Case cases[] = {
        {{0.5f, 0.25f}, true, true}, {{0.9f, 0.5f}, true, true},   {{0.1f, 0.5f}, true, true},
        {{0.5f, 0.9f}, true, true},  {{1.5f, 0.5f}, false, false}, {{0.5f, 0.0f}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cornerTestHits(square, c.p), c.hit) << c.p.x << ", " << c.p.z;
        EXPECT_EQ(insideFootprint(square, c.p), c.inside) << c.p.x << ", " << c.p.z;
    }
    // The hull at heading 90 lies along x with its bow towards -x.
    const Footprint hull = hullFootprint(100, 100, 90);
    EXPECT_NEAR(hull.corners[0].x, 100 - 26.2655f, 1e-3);
    EXPECT_NEAR(hull.corners[0].z, 100 + 5.45916f, 1e-3);
    EXPECT_TRUE(footprintsOverlap(hull, kindFootprint(longPierKind, 80, 100, 0)));
    EXPECT_FALSE(footprintsOverlap(hull, kindFootprint(longPierKind, 130, 100, 0)));
}

TEST_F(IslandTest, TheGamesPierRecordsAreTheRectanglesTestedHere) {
    // The startup placements build the real records; every rule below assumes these rectangles.
    pierList.clear();
    placeBuiltInScenery();
    ASSERT_EQ(pierList.size(), size_t(builtInStationCount));
    for (int i = 0; i < builtInStationCount; ++i) {
        const StationRecord& s = builtInStations()[i];
        const PierRecord& record = pierList[static_cast<size_t>(i)];
        EXPECT_EQ(record.pierId, s.pierId) << "record " << i;
        const Footprint f = kindFootprint(s.kind, s.x, s.z, s.rotationY);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(record.footprint[k].x, f.corners[k].x, 1e-3) << "record " << i << " corner " << k;
            EXPECT_NEAR(record.footprint[k].y, f.corners[k].z, 1e-3) << "record " << i << " corner " << k;
        }
    }
}

TEST_F(IslandTest, FixedSceneryStandsWhereItBelongs) {
    struct Case {
        const char* what;       // a built-in placement
        float radius;           // the ground is checked across a disc of this radius
        float lowest, highest;  // the ground must lie strictly between these
        float sunk;             // placed this far below the ground at its centre: the ground under
                                // its base must not fall away further, or the base hangs in the air
    };
    const Case cases[] = {
        {"bar behind pier 1", 12, 2, 100, 2},
        {"bar behind pier 0", 12, 2, 100, 2},
        // The lighthouse on its islet.
        {"lighthouse", 27, 5, 400, 20},
        // The rocks' base reaches about 250 units from their placement at their load scale.
        {"big rocks", 250, 5, 420, 0},
        // The wreck and its cargo in shallow water.
        {"wreck", 10, -12, groundingHeight, 0},
        {"crate by the wreck 1", 3, -12, groundingHeight, 0},
        {"crate by the wreck 2", 3, -12, groundingHeight, 0},
        {"stone by the wreck 1", 3, -12, groundingHeight, 0},
        {"stone by the wreck 2", 3, -12, groundingHeight, 0},
        {"stone by the wreck 3", 3, -12, groundingHeight, 0},
        // The aircraft hangs at -10 and reaches about 3.4 below that at its load scale; its wings
        // span about 96 units: under water, clear of the seabed.
        {"aircraft", 50, -60, -13.4f, 0},
        // The sunken rock at -40 rests on the seabed.
        {"rocks under buoy 7", 10, -55, -38, 0},
    };
    for (const Case& c : cases) {
        const FlatPoint at = placementPoint(c.what);
        const float centre = heightAt(at.x, at.z);
        for (int k = 0; k <= 16; ++k) {
            const float a = k * 0.3926991f, r = k == 16 ? 0 : c.radius;
            const float h = heightAt(at.x + r * std::cos(a), at.z + r * std::sin(a));
            EXPECT_GT(h, c.lowest) << c.what;
            EXPECT_LT(h, c.highest) << c.what;
            if (c.sunk > 0) {
                EXPECT_GT(h, centre - c.sunk) << c.what;
            }
        }
    }
}

// The colour picture is stretched over the map, one texel row per eighth of a cell whatever the
// slope, so on ground steeper than this it smears into streaks and the coast runs along the grid.
// Only round the fixed placements (their quays, terraces and knolls) may the ground be steeper.
TEST_F(IslandTest, GroundIsNowhereSteeperThanTheColourPictureFollows) {
    const float steepestRise = 48 + 2;  // per 64-unit step, and one heightmap step of 2 for rounding
    const FlatPoint objects[] = {{4345, 445}, {7372, 4000}, {5376, 1920}, {4288, 4800}, {5100, 3161}, {7235, 7126}};
    const auto kept = [&](float x, float z) {
        for (const StationRecord& s : builtInStations())
            if (std::hypot(x - s.x, z - s.z) < 200) return true;
        for (const FlatPoint& o : objects)
            if (std::hypot(x - o.x, z - o.z) < 120) return true;
        return false;
    };
    // Every edge of the drawn triangles: along x, along z and the cells' diagonal.
    struct Step {
        int dc, dr;
        float length;
    };
    const Step steps[] = {{1, 0, 1}, {0, 1, 1}, {-1, 1, 1.41421356f}};
    int steep = 0;
    float steepest = 0;
    for (int r = 0; r < 127; ++r)
        for (int c = 1; c < 127; ++c)
            for (const Step& s : steps) {
                const float x0 = 64.0f * c, z0 = 64.0f * r, x1 = 64.0f * (c + s.dc), z1 = 64.0f * (r + s.dr);
                if (kept(x0, z0) || kept(x1, z1)) continue;
                const float rise = std::fabs(heightAt(x1, z1) - heightAt(x0, z0)) / s.length;
                steepest = std::max(steepest, rise);
                if (rise > steepestRise && ++steep <= 5)
                    ADD_FAILURE() << "rises " << rise << " in 64 from (" << x0 << ", " << z0 << ") to (" << x1 << ", " << z1 << ")";
            }
    EXPECT_EQ(steep, 0) << "steepest rise " << steepest << " in 64";
}

// Every pier carries its own load: no two piers show the same cargo, counted by kind, on the deck
// and on the quay behind it.
TEST_F(IslandTest, EveryPierCarriesItsOwnCargo) {
    std::ifstream in("data/data.txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    const int piers[] = {0, 1, 2, 3, 4, 6, 8};
    std::map<int, std::map<std::string, int>> loads;
    std::string line, model;
    while (std::getline(in, line)) {
        SceneryLine s;
        if (line.empty() || line[0] == '/' || !parseSceneryLine(line, s)) continue;
        if (!s.path.empty()) model = s.path;
        if (model.find("bedna") == std::string::npos && model.find("sud") == std::string::npos &&
            model.find("prepravka") == std::string::npos)
            continue;
        int nearest = -1;
        float best = 1e9f;
        for (int pierId : piers) {
            const PierEnds ends = pierEnds(pierId);
            const float d = std::hypot(s.x - ends.land.x, s.z - ends.land.z);
            if (d < best) best = d, nearest = pierId;
        }
        ASSERT_LT(best, 80.0f) << "cargo far from every pier: " << line;
        ++loads[nearest][model];
    }
    for (int a : piers) {
        EXPECT_FALSE(loads[a].empty()) << "pier " << a << " carries nothing";
        for (int b : piers) {
            if (a >= b) continue;
            EXPECT_NE(loads[a], loads[b]) << "piers " << a << " and " << b << " carry the same cargo";
        }
    }
}

TEST_F(IslandTest, TheMapBorderIsOpenSea) {
    // The last grid column repeats the first pixel of the next row and the top grid row lies at
    // -90.12; with deep water all round the border neither shows as a wall or a sliver of land.
    for (float k = 0; k < 8192; k += 16) {
        const FlatPoint border[4] = {{k, 8}, {k, 8184}, {8, k}, {8184, k}};
        for (const FlatPoint& p : border) ASSERT_LT(ground(p), -30) << p.x << ", " << p.z;
    }
}

TEST_F(IslandTest, PiersMeetTheShoreAndBarsStandBehindThem) {
    const int piers[] = {0, 1, 2, 3, 4, 6, 8};
    for (int pierId : piers) {
        const PierEnds ends = pierEnds(pierId);
        // Land within 30 units behind the land end, water under the rest of the pier.
        EXPECT_GT(ground(beyond(ends.land, ends.sea, 30)), 0) << "pier " << pierId;
        EXPECT_LT(ground(lerpPoint(ends.land, ends.sea, 0.5f)), 0) << "pier " << pierId;
        EXPECT_LT(ground(ends.sea), groundingHeight) << "pier " << pierId;
        for (const StationRecord& s : builtInStations()) {
            if (s.pierId != pierId || s.kind != longPierKind) continue;
            const Footprint f = kindFootprint(s.kind, s.x, s.z, s.rotationY);
            for (const FlatPoint& corner : f.corners) EXPECT_LT(ground(corner), groundingHeight) << "pier " << pierId;
            // The long part continues the short one out into the water.
            EXPECT_LT(distanceToFootprint(f, ends.sea), 15) << "pier " << pierId;
        }
    }
    struct Bar {
        int pierId;
        FlatPoint at;
    };
    const Bar bars[] = {{1, placementPoint("bar behind pier 1")}, {0, placementPoint("bar behind pier 0")}};
    for (const Bar& bar : bars) {
        const FlatPoint start = beyond(pierEnds(bar.pierId).land, pierEnds(bar.pierId).sea, 30);
        for (int k = 0; k <= 20; ++k)
            EXPECT_GT(ground(lerpPoint(start, bar.at, k / 20.0f)), 0) << "way from pier " << bar.pierId << " to its bar";
    }
}

TEST_F(IslandTest, BoatsStartAfloatAndTheNewGameBoatSailsOutFreely) {
    struct Case {
        const char* what;
        Pose pose;
    };
    const Case cases[] = {
        {"new game", {6420, 3272, 90}},
        {"startup place and menu backdrop", {4270, 1080, 200}},
        {"menu boat", {4350, 1186, 60}},
    };
    const WaterGrid& grid = waterGrid();
    for (const Case& c : cases) {
        EXPECT_TRUE(poseIsClear(c.pose.x, c.pose.z, c.pose.heading)) << c.what;
        EXPECT_EQ(grid.regionNear({c.pose.x, c.pose.z}), grid.openSea()) << c.what;
    }
    // Straight ahead from the new-game pose, two units at a time, for a good stretch.
    const FlatPoint forward = forwardOf(90);
    for (float d = 0; d <= 400; d += 2)
        ASSERT_TRUE(poseIsClear(6420 + forward.x * d, 3272 + forward.z * d, 90)) << "after " << d << " units";
}

TEST_F(IslandTest, EveryStationHasADockingSpotOnTheOpenSea) {
    const WaterGrid& grid = waterGrid();
    ASSERT_GE(grid.openSea(), 0) << "no open water reaches the map's border";
    for (int pierId = 0; pierId <= 9; ++pierId) {
        Pose spot{};
        EXPECT_TRUE(findDockingSpot(pierId, spot)) << "station " << pierId;
    }
}

TEST_F(IslandTest, RandomScatteringFindsItsGroundQuickly) {
    // The startup scattering, draw for draw: the generator's first values, candidates repeated
    // until each set has its copies.
    struct Set {
        int copies;
        bool plants;
    };
    const Set sets[] = {{5000, true}, {5000, true}, {1000, true}, {1000, true}, {1000, true}, {1000, true},
                        {1000, true}, {1000, true}, {20, false},  {20, false},  {10, false},  {10, false}};
    resetRandom();
    long plantDraws = 0, rockDraws = 0, plantsPlaced = 0, rocksPlaced = 0;
    const long drawLimit = 2000000;
    for (const Set& set : sets) {
        for (int placed = 0; placed < set.copies && plantDraws + rockDraws < drawLimit;) {
            const float x = nextRandom() * 0.25f;
            const float z = nextRandom() * 0.25f;
            const float y = heightAt(x, z);
            const bool accepted = set.plants ? y > 15 : (y < 15 && y > -2);
            (set.plants ? plantDraws : rockDraws) += 1;
            if (accepted) {
                ++placed;
                (set.plants ? plantsPlaced : rocksPlaced) += 1;
            }
        }
    }
    resetRandom();
    const double plantRate = double(plantsPlaced) / plantDraws, rockRate = double(rocksPlaced) / rockDraws;
    std::printf("plants: %ld draws, acceptance %.3f; rocks: %ld draws, acceptance %.4f\n", plantDraws, plantRate,
                rockDraws, rockRate);
    // A fifth of the map for the plants and a few percent of beach keep startup to well under a
    // hundred thousand height queries.
    EXPECT_GT(plantRate, 0.2);
    EXPECT_GT(rockRate, 0.02);
    EXPECT_LT(plantDraws + rockDraws, 100000);
}

TEST(IslandPicturesTest, EveryIslandPictureLoadsWholeAndWithoutHoles) {
    struct Case {
        const char* path;
        int size;
    };
    const Case cases[] = {
        {"data/textures/heightmap4.bmp", 128},
        {"data/textures/terrain4.bmp", 1024},
        {"data/textures/mapa.bmp", 512},
    };
    for (const Case& c : cases) {
        BitmapImage image;
        ASSERT_TRUE(decodeBitmap(c.path, image)) << c.path;
        EXPECT_EQ(image.width, c.size) << c.path;
        EXPECT_EQ(image.height, c.size) << c.path;
        // A magenta texel would be cut out by the alpha test and leave a hole in the ground or map.
        long keyed = 0;
        for (size_t i = 3; i < image.rgba.size(); i += 4) keyed += image.rgba[i] != 0;
        EXPECT_EQ(keyed, 0) << c.path;
    }
}

namespace {

struct Texel {
    int r, g, b;
};

// The texel a picture laid over the whole map shows at world (x, z): stored row by z, column by x,
// as the terrain's texture coordinates and the HUD's map pointer both take it.
Texel texelAt(const BitmapImage& image, float x, float z) {
    const int i = std::min(static_cast<int>(x / 8192.0f * image.width), image.width - 1);
    const int j = std::min(static_cast<int>(z / 8192.0f * image.height), image.height - 1);
    const std::uint8_t* p = &image.rgba[(static_cast<size_t>(j) * image.width + i) * 4];
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST_F(IslandTest, MapAndColourMapShowTheGroundWhereItIs) {
    BitmapImage map, colours;
    ASSERT_TRUE(decodeBitmap("data/textures/mapa.bmp", map));
    ASSERT_TRUE(decodeBitmap("data/textures/terrain4.bmp", colours));

    // The map: blue water exactly where the ground is under water, away from the coast lines.
    long compared = 0, agreeing = 0;
    struct Mean {
        double r = 0, g = 0, b = 0;
        long n = 0;
        void add(Texel t) { r += t.r, g += t.g, b += t.b, ++n; }
        double brightness() const { return (r + g + b) / (3.0 * n); }
    } deep, beach, high;
    // The samples keep clear of the chart's frame along the border.
    for (float z = 100; z < 8092; z += 96) {
        for (float x = 100; x < 8092; x += 96) {
            const float h = heightAt(x, z);
            if (std::fabs(h) > 6) {
                const Texel t = texelAt(map, x, z);
                ++compared;
                agreeing += (t.b > t.r + 20) == (h < 0);
            }
            const Texel c = texelAt(colours, x, z);
            if (h < -35) deep.add(c);
            if (h > 1 && h < 10) beach.add(c);
            if (h > 30) high.add(c);
        }
    }
    EXPECT_GT(double(agreeing) / compared, 0.97) << agreeing << " of " << compared;

    // The colour map: sand on the beaches, green on the hills, and in the deep the colour of the
    // sky box's floor once the detail grain has darkened it. The reflection pass blends the mirrored
    // terrain over that floor, which leaves the floor's colour wherever the ground has it: so the
    // deep sea looks the same where the mirrored terrain ends, and with the reflections off.
    ASSERT_GT(deep.n, 0);
    ASSERT_GT(beach.n, 0);
    ASSERT_GT(high.n, 0);
    BitmapImage detail, floor;
    ASSERT_TRUE(decodeBitmap("data/textures/detail.bmp", detail));
    ASSERT_TRUE(decodeBitmap("data/textures/skybox/dno.bmp", floor));
    const auto meanOf = [](const BitmapImage& image, int channel) {
        double sum = 0;
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) sum += image.rgba[i + channel];
        return sum / (image.rgba.size() / 4);
    };
    const double grain = meanOf(detail, 1) / 255.0;
    const double deepColour[3] = {deep.r / deep.n, deep.g / deep.n, deep.b / deep.n};
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(deepColour[channel] * grain, meanOf(floor, channel), 10) << "channel " << channel;
    EXPECT_GT(beach.r, 1.2 * beach.b);
    EXPECT_GT(high.g, 1.2 * high.b);
    EXPECT_GT(high.g, high.r);
}

TEST_F(IslandTest, SceneryFileDressesOnlyWhereNoBoatSails) {
    std::ifstream in("data/data.txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::set<std::string> allowed = {"data/models/bedna.ASE",     "data/models/sud.ASE",
                                           "data/models/prepravka.ASE", "data/models/kamen.ASE",
                                           "data/models/kamen2.ASE",    "data/models/palma_max.ASE",
                                           "data/models/kytka6.ASE"};
    // The cargo that stands on the decks: its height, for stacks of its own kind, and the radius
    // round its middle that its base covers.
    struct Cargo {
        float height, radius;
    };
    const std::map<std::string, Cargo> cargo = {{"data/models/bedna.ASE", {8, 5.9f}},
                                                {"data/models/sud.ASE", {6, 2.7f}},
                                                {"data/models/prepravka.ASE", {3, 4.4f}}};
    const std::set<std::string> plants = {"data/models/palma_max.ASE", "data/models/kytka6.ASE"};
    std::set<std::string> loaded;
    std::string line, model;
    bool sawComment = false, sawBackslash = false, sawEmptyPath = false, sawOffset = false;
    int placements = 0;
    while (std::getline(in, line)) {
        ASSERT_FALSE(line.empty()) << "blank lines are outside the file's format";
        ASSERT_NE(line.back(), '\r') << "lines end with a line feed alone";
        if (line[0] == '/') {
            sawComment = true;
            continue;
        }
        SceneryLine s;
        ASSERT_TRUE(parseSceneryLine(line, s)) << line;
        if (!s.path.empty()) {
            // Every model line loads the model's textures again, so each model is named once.
            EXPECT_TRUE(loaded.insert(s.path).second) << s.path << " loaded twice";
            EXPECT_EQ(allowed.count(s.path), 1u) << s.path;
            model = s.path;
            sawBackslash = sawBackslash || line.find('\\') != std::string::npos;
        } else {
            ASSERT_FALSE(model.empty()) << "an empty path before any model: " << line;
            sawEmptyPath = true;
        }
        ++placements;
        if (s.yOnGround) {
            // Standing on the ground: only where the boat would ground anyway.
            sawOffset = sawOffset || s.y != 0;
            EXPECT_GT(heightAt(s.x, s.z), groundingHeight) << line;
            // Plants grow on dry land, clear of the bars they shade.
            if (plants.count(model)) {
                EXPECT_GT(heightAt(s.x, s.z), 2.0f) << line;
                const FlatPoint bars[] = {placementPoint("bar behind pier 1"), placementPoint("bar behind pier 0")};
                for (const FlatPoint& bar : bars) EXPECT_GT(std::hypot(s.x - bar.x, s.z - bar.z), 15.0f) << line;
            }
        } else {
            // A fixed height: cargo on a pier deck (3) or on cargo of its kind, wholly on the deck.
            ASSERT_EQ(cargo.count(model), 1u) << line;
            const Cargo& piece = cargo.at(model);
            const float level = (s.y - 3.0f) / piece.height;
            EXPECT_FLOAT_EQ(level, std::round(level)) << line;
            EXPECT_GE(level, 0) << line;
            bool onDeck = false;
            for (const StationRecord& r : builtInStations()) {
                if (r.kind == buoyKind) continue;
                const Footprint deck = kindFootprint(r.kind, r.x, r.z, r.rotationY);
                bool inside = true;
                for (int k = 0; k < 16; ++k) {
                    const float a = k * 0.3926991f;
                    if (!insideFootprint(deck, {s.x + piece.radius * std::cos(a), s.z + piece.radius * std::sin(a)}))
                        inside = false;
                }
                onDeck = onDeck || inside;
            }
            EXPECT_TRUE(onDeck) << line;
        }
    }
    EXPECT_GT(placements, 0);
    EXPECT_EQ(loaded, allowed) << "cargo on the piers, stones on the beaches and plants by the bars";
    EXPECT_TRUE(sawComment && sawBackslash && sawEmptyPath && sawOffset) << "the file shows every part of its syntax";
}

// Where the boat grounds, the player must see it: every point of water shallow enough to ground
// the boat reads through the water as light sand in the colour picture, and such water lies close
// to dry land, where a player expects a beach, not out where the sea looks open.
TEST_F(IslandTest, WaterThatGroundsTheBoatLooksShallowAndHugsTheShore) {
    BitmapImage colours;
    ASSERT_TRUE(decodeBitmap("data/textures/terrain4.bmp", colours));
    // The height query, sampled every 8 units at the colour picture's texel centres.
    constexpr int side = 1024;
    constexpr float spacing = 8192.0f / side;
    std::vector<float> heights(static_cast<size_t>(side) * side);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            heights[static_cast<size_t>(j * side + i)] = heightAt((i + 0.5f) * spacing, (j + 0.5f) * spacing);
    const auto heightOf = [&](int i, int j) { return heights[static_cast<size_t>(j * side + i)]; };

    // The open sea's seabed colour: the mean of the deep water.
    double deep[3] = {0, 0, 0};
    long deepCount = 0;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            if (heightOf(i, j) < -35) {
                const Texel t = texelAt(colours, (i + 0.5f) * spacing, (j + 0.5f) * spacing);
                deep[0] += t.r, deep[1] += t.g, deep[2] += t.b, ++deepCount;
            }
    ASSERT_GT(deepCount, 0);
    for (double& channel : deep) channel /= deepCount;

    // Dry land within this distance counts as the shore the shallows belong to.
    constexpr float shoreReach = 30.0f;
    const int reach = static_cast<int>(shoreReach / spacing);
    long groundable = 0, farFromShore = 0, dark = 0;
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const float h = heightOf(i, j);
            if (h <= groundingHeight || h > 0) continue;
            ++groundable;
            bool nearLand = false;
            for (int dj = -reach; dj <= reach && !nearLand; ++dj)
                for (int di = -reach; di <= reach && !nearLand; ++di) {
                    const int ii = i + di, jj = j + dj;
                    if (ii < 0 || jj < 0 || ii >= side || jj >= side) continue;
                    nearLand = std::hypot(di * spacing, dj * spacing) <= shoreReach && heightOf(ii, jj) > 0;
                }
            if (!nearLand) {
                if (++farFromShore <= 5)
                    ADD_FAILURE() << "grounding water " << shoreReach << " units off the shore at ("
                                  << (i + 0.5f) * spacing << ", " << (j + 0.5f) * spacing << "), height " << h;
            }
            const Texel t = texelAt(colours, (i + 0.5f) * spacing, (j + 0.5f) * spacing);
            const double lighter = std::max({t.r - deep[0], t.g - deep[1], t.b - deep[2]});
            if (lighter < 40 && ++dark <= 5)
                ADD_FAILURE() << "grounding water that looks deep at (" << (i + 0.5f) * spacing << ", "
                              << (j + 0.5f) * spacing << "), height " << h << ", colour " << t.r << " " << t.g
                              << " " << t.b;
        }
    }
    const double area = spacing * spacing;
    std::printf("grounding water %.0f square units, %.0f of it more than %.0f units from dry land; "
                "%ld samples look deep\n",
                groundable * area, farFromShore * area, shoreReach, dark);
    EXPECT_EQ(farFromShore, 0);
    EXPECT_EQ(dark, 0);
}
