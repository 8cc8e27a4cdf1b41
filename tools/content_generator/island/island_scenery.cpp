// Island scenery: crates on the piers and quays, stones on the beaches, in the placement file's syntax.
#include "island/island_scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "island/island_layout.h"
#include "toolkit/noise.h"

namespace {

// Top of both pier models' decks as the game places them (the planks end at 2.98).
constexpr float pierDeckHeight = 3.0f;

// The cargo the piers carry, each model standing on its base: the crate (8 high), the barrel
// (6 high) and the fish box (3 high).
struct CargoModel {
    const char* path;
    float height;
};
const CargoModel cargoModels[] = {
    {"data\\models\\bedna.ASE", 8.0f}, {"data\\models\\sud.ASE", 6.0f}, {"data\\models\\prepravka.ASE", 3.0f}};
enum Cargo { crate, barrel, fishBox };

// One piece of cargo by its pier: along the pier from its land end (negative: on the quay behind
// it), across it from its middle line, its level in a stack of its own kind (deck cargo only) and
// its turn from the pier's heading.
struct CargoPiece {
    Cargo kind;
    float along, lateral;
    int level;
    float turn;
};

// What each pier carries, by station: every pier its own load, told by what its people do. The
// decks are 17.6 wide, so everything keeps its footprint on the planks.
struct PierCargo {
    int pierId;
    std::vector<CargoPiece> pieces;
};
const std::vector<PierCargo>& pierCargo() {
    static const std::vector<PierCargo> cargo = {
        // The Gull bar: lemonade in barrels and a crate of bread.
        {0, {{barrel, 7, -4, 0, 0}, {barrel, 7, 2, 0, 40}, {barrel, 12.5f, -1, 0, 15}, {crate, 20, 0, 0, -4},
             {barrel, -40, 14, 0, 0}, {barrel, -44, 19, 0, 30}, {crate, -48, 8, 0, -12}}},
        // Eva's beach bar: her stores, two crates high.
        {1, {{crate, 8, 0, 0, 3}, {crate, 8, 0, 1, 12}, {barrel, 16, -4, 0, 0},
             {crate, -40, 16, 0, 25}, {crate, -46, 6, 0, -12}, {crate, -52, 18, 0, 40}}},
        // Tomas at Palm Hill: a crate of jars and a barrel of water.
        {2, {{crate, 9, -2, 0, 8}, {barrel, 16, 3, 0, 0}, {crate, -42, 12, 0, 15}, {barrel, -47, 20, 0, 0}}},
        // The fishermen: the catch stacked in fish boxes.
        {3, {{fishBox, 7, -3, 0, 0}, {fishBox, 7, -3, 1, 6}, {fishBox, 7, -3, 2, -5}, {fishBox, 14, 2, 0, 80},
             {barrel, 21, -4, 0, 0}, {fishBox, -40, 14, 0, 20}, {fishBox, -44, 6, 0, -8}, {barrel, -50, 16, 0, 0}}},
        // The scout camp: two crates of gear.
        {4, {{crate, 8, -2.5f, 0, -6}, {crate, 17, 2, 0, 10}, {crate, -44, 12, 0, 30}}},
        // Varnok Transport's own pier: the most of everything.
        {6, {{crate, 8, 0, 0, 3}, {crate, 8, 0, 1, 12}, {crate, 17.5f, 0, 0, -4}, {fishBox, 25, -3, 0, 10},
             {barrel, 25, 4.5f, 0, 0}, {crate, -40, 16, 0, 25}, {crate, -46, 6, 0, -12}, {barrel, -52, 18, 0, 0},
             {barrel, -47, 22, 0, 0}}},
        // The south pier's wedding: drinks in a row of barrels.
        {8, {{barrel, 7, -4.5f, 0, 0}, {barrel, 7, 0.5f, 0, 20}, {barrel, 7, 5, 0, 50}, {barrel, 12, -2, 0, 10},
             {barrel, -40, 14, 0, 0}, {barrel, -45, 8, 0, 0}, {barrel, -50, 18, 0, 0}}},
    };
    return cargo;
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

struct SceneryWriter {
    std::string text;
    void comment(const std::string& line) { text += "// " + line + "\n"; }
    // One placement; the separators vary as the file allows (blanks, commas, tabs).
    void place(const std::string& path, float x, float z, const std::string& y, float rx, float rz, float ry,
               int style) {
        const char* separators[3] = {" ", ", ", "\t"};
        const char* s = separators[style % 3];
        text += "\"" + path + "\"" + " " + number(x) + s + number(z) + s + y + s + number(rx) + s + number(rz) + s +
                number(ry) + "\n";
    }
};

GroundPoint along(const PierShore& pier, float t, float lateral) {
    const GroundPoint side = {-pier.seaward.z, pier.seaward.x};
    return {pier.landEnd.x + pier.seaward.x * t + side.x * lateral, pier.landEnd.z + pier.seaward.z * t + side.z * lateral};
}

// The pier's own heading about the vertical axis, so crates line up with its planks.
float pierRotation(const PierShore& pier) {
    return std::atan2(pier.seaward.x, pier.seaward.z) / 0.017453292f;
}

bool nearAStation(float x, float z, float distance) {
    for (const StationPlacement& s : stationPlacements())
        if (std::hypot(x - s.x, z - s.z) < distance) return true;
    return false;
}

}  // namespace

bool writeSceneryFile(const std::string& path, const IslandHeights& island) {
    SceneryWriter file;
    file.comment("Scenery of the bay: a model path in double quotes, then x, z, y and the rotations about X,");
    file.comment("about Z and about Y in degrees. A y of auto stands the model on the ground, auto-1 sinks it");
    file.comment("one unit into it; an empty path places the model of the line before once more.");
    file.comment("Nothing here collides with the boat: cargo stands on pier decks, stones where the water");
    file.comment("is too shallow to sail.");

    PierShore shores[pierShoreCount];
    computePierShores(shores);

    // Cargo waiting on the decks near the land end, and piles on the quays behind. A model line
    // loads the model's textures again, so each model is named once and all its pieces follow it.
    file.comment("Cargo on the piers (deck height 3) and on their quays");
    int line = 0;
    for (int kind = 0; kind < static_cast<int>(std::size(cargoModels)); ++kind) {
        bool loaded = false;
        for (const PierShore& pier : shores) {
            const float rotation = pierRotation(pier);
            for (const PierCargo& cargo : pierCargo()) {
                if (cargo.pierId != pier.pierId) continue;
                for (const CargoPiece& c : cargo.pieces) {
                    if (c.kind != kind) continue;
                    const GroundPoint p = along(pier, c.along, c.lateral);
                    std::string y;
                    if (c.along >= 0) {
                        y = number(pierDeckHeight + c.level * cargoModels[kind].height);
                    } else {
                        if (island.surfaceHeight(p.x, p.z) < 1.0f) continue;
                        y = "auto-0.5";
                    }
                    file.place(loaded ? "" : cargoModels[kind].path, p.x, p.z, y, 0, 0, rotation + c.turn, line++);
                    loaded = true;
                }
            }
        }
    }

    // Stones along the beaches and in the surf: spread over the map on a jittered grid, kept away
    // from the stations so nothing stands where a boat docks.
    file.comment("Stones on the beaches and in the shallows");
    const char* const stoneModels[2] = {"data\\models\\kamen.ASE", "data\\models\\kamen2.ASE"};
    for (int model = 0; model < 2; ++model) {
        bool loaded = false;
        int placed = 0;
        for (int k = 0; k < 4096 && placed < 24; ++k) {
            const int cell = static_cast<int>(hashIndex(k, 70 + model) % (64 * 64));
            const float x = (cell % 64 + hashIndexUnit(k, 80 + model)) * 128.0f;
            const float z = (cell / 64 + hashIndexUnit(k, 90 + model)) * 128.0f;
            const float h = island.surfaceHeight(x, z);
            if (h < -2.5f || h > 10.0f || nearAStation(x, z, 150)) continue;
            // Gentle ground only: a stone on a cliff face would hang in the air.
            const float rise = std::fabs(island.surfaceHeight(x + 6, z) - island.surfaceHeight(x - 6, z)) +
                               std::fabs(island.surfaceHeight(x, z + 6) - island.surfaceHeight(x, z - 6));
            if (rise > 6.0f) continue;
            const std::string y = h > 0 ? "auto-1" : "auto";
            const float tiltX = (hashIndexUnit(k, 100) - 0.5f) * 16, tiltZ = (hashIndexUnit(k, 101) - 0.5f) * 16;
            file.place(loaded ? "" : stoneModels[model], x, z, y, tiltX, tiltZ, hashIndexUnit(k, 102) * 360, line++);
            loaded = true;
            ++placed;
        }
    }

    // Shade round the two beach bars: the scattered palms grow only higher up, so the bars' terraces
    // get a few of their own, with flowers at their feet. The way from each bar down to its pier
    // stays clear.
    file.comment("Palms and flowers round the beach bars");
    struct Planting {
        const char* model;
        int count;
        float radius, spread;  // distance from the bar: radius plus up to spread
        const char* y;
        float tilt;            // the most a plant leans, degrees
    };
    const Planting plantings[] = {
        {"data\\models\\palma_max.ASE", 5, 30, 14, "auto-1", 5},
        {"data\\models\\kytka6.ASE", 9, 17, 12, "auto", 0},
    };
    for (int p = 0; p < 2; ++p) {
        const Planting& planting = plantings[p];
        bool loaded = false;
        for (int b = 0; b < 2; ++b) {
            const FixedObject& bar = fixedObjects()[b];
            const int pierId = b == 0 ? 1 : 0;
            GroundPoint path{0, 1};
            for (const PierShore& pier : shores)
                if (pier.pierId == pierId) {
                    const float dx = pier.landEnd.x - bar.x, dz = pier.landEnd.z - bar.z, d = std::hypot(dx, dz);
                    path = {dx / d, dz / d};
                }
            for (int k = 0; k < planting.count; ++k) {
                const int key = 200 + p * 40 + b * 20 + k;
                // Even steps round the bar with a little jitter, skipping the side facing the pier.
                const float angle = (k + 0.5f + 0.4f * (hashIndexUnit(key, 110) - 0.5f)) * 6.2831853f / planting.count;
                const GroundPoint dir = {std::cos(angle), std::sin(angle)};
                if (dir.x * path.x + dir.z * path.z > 0.6f) continue;
                const float r = planting.radius + planting.spread * hashIndexUnit(key, 111);
                const float x = bar.x + dir.x * r, z = bar.z + dir.z * r;
                if (island.surfaceHeight(x, z) < 3.0f) continue;
                const float tiltX = planting.tilt > 0 ? (hashIndexUnit(key, 112) - 0.5f) * 2 * planting.tilt : 0.0f;
                const float tiltZ = planting.tilt > 0 ? (hashIndexUnit(key, 113) - 0.5f) * 2 * planting.tilt : 0.0f;
                file.place(loaded ? "" : planting.model, x, z, planting.y, tiltX, tiltZ, hashIndexUnit(key, 114) * 360,
                           line++);
                loaded = true;
            }
        }
    }

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    const bool written = std::fwrite(file.text.data(), 1, file.text.size(), out) == file.text.size();
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
