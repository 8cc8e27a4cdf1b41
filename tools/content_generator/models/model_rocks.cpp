// Rocks: the rock cluster (a reef beside a buoy at a small scale, sea stacks on an island at a large
// one) and the four beach stones. Faceted, flat-shaded lumps with a stone texture.
#include <cmath>

#include "models/model_builders.h"
#include "models/model_mesh.h"

namespace {

// A lumpy radius factor for a direction, different for every seed.
float lumpiness(P3 d, std::uint32_t seed, float amount) {
    const float n = valueNoise(d.x * 2.3f + d.z * 1.7f + 8.0f, d.y * 2.3f - d.z * 1.3f + 8.0f, seed);
    const float m = valueNoise(d.x * 5.0f + 3.0f, d.y * 5.0f + d.z * 4.0f + 3.0f, seed + 1);
    return 1.0f - amount * 0.5f + amount * (0.75f * n + 0.25f * m);
}

// A rock standing on the ground: flat at the bottom, its lower part sunk below z = 0.
void addRock(MeshObject& object, P3 base, P3 radii, std::uint32_t seed, UvRect uv, float lean) {
    MeshObject rock;
    addSpheroid(rock, {0, 0, radii.z * 0.8f}, radii, 7, 10, uv, 0,
                [seed](P3 d) { return lumpiness(d, seed, 0.7f); });
    reshape(rock, [&](P3 p) {
        if (p.z < 0.0f) p.z = p.z * 0.3f;  // a flattened foot
        p.x += lean * p.z;                 // lean with height
        return turnZ(p, seed * 37.0f) + base;
    });
    appendObject(object, rock);
}

Canvas paintRockTexture(Colour base, Colour lichen, std::uint32_t seed, int size) {
    Canvas canvas(size, size, base);
    paintStone(canvas, 0, 0, size, size, base, seed);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float patch = valueNoise(x / 11.0f, y / 11.0f, seed + 20);
            if (patch > 0.68f) canvas.set(x, y, mixColour(canvas.at(x, y), lichen, std::min(1.0f, (patch - 0.68f) * 4.0f)));
            // Darker towards v = 0: the rocks stand in surf and damp sand.
            if (y < size / 6) canvas.set(x, y, scaleColour(canvas.at(x, y), 0.75f + 0.25f * y / (size / 6.0f)));
        }
    return canvas;
}

}  // namespace

// A group of rocks round an empty middle, so that a buoy placed on the group's origin floats free:
// a tall stack 150 high (45 above its base at scale 0.3, just breaking the surface beside the buoy),
// three lower rocks and small boulders.
BuiltModel buildRocks() {
    Canvas texture = paintRockTexture({128, 122, 112}, {150, 150, 90}, 111, 256);
    const UvRect uv = regionUv(texture, 0, 0, 256, 256);
    AseModel model;
    model.name = "skaly";
    model.materials.push_back(modelMaterial("rocks", "rocks.bmp"));
    MeshObject rocks;
    rocks.name = "Rocks";
    addRock(rocks, {48, 18, 0}, {24, 20, 84}, 112, uv, 0.08f);
    addRock(rocks, {-42, 34, 0}, {30, 24, 44}, 113, uv, -0.1f);
    addRock(rocks, {20, -52, 0}, {34, 26, 58}, 114, uv, 0.05f);
    addRock(rocks, {-38, -36, 0}, {22, 18, 30}, 115, uv, 0.0f);
    const P3 boulders[] = {{70, -14, 0}, {-62, 2, 0}, {6, 58, 0}, {44, 54, 0}, {-14, -70, 0}};
    for (int i = 0; i < 5; ++i) addRock(rocks, boulders[i], {10, 8, 8 + 3.0f * i}, 120 + i, uv, 0.0f);
    model.objects.push_back(rocks);
    BuiltModel built{model, {}};
    built.textures.emplace_back("rocks.bmp", texture);
    return built;
}

// Beach stones, a few units across, each with its own shape and colour.
BuiltModel buildStone(int variant) {
    struct Stone {
        const char* name;
        const char* texture;
        Colour base, lichen;
        P3 radii;
        int pieces;
    };
    const Stone stones[] = {
        {"kamen", "stone1.bmp", {140, 136, 128}, {120, 130, 80}, {4.0f, 3.2f, 2.6f}, 1},
        {"kamen2", "stone2.bmp", {176, 150, 116}, {150, 140, 90}, {5.5f, 3.0f, 2.2f}, 2},
        {"kamen3", "stone3.bmp", {92, 90, 92}, {110, 120, 70}, {3.0f, 2.6f, 3.4f}, 1},
        {"kamen4", "stone4.bmp", {160, 124, 112}, {140, 130, 80}, {7.0f, 5.0f, 3.6f}, 3},
    };
    const Stone& s = stones[(variant - 1) % 4];
    Canvas texture = paintRockTexture(s.base, s.lichen, 130 + variant, 128);
    const UvRect uv = regionUv(texture, 0, 0, 128, 128);
    AseModel model;
    model.name = s.name;
    model.materials.push_back(modelMaterial(s.name, s.texture));
    MeshObject stone;
    stone.name = "Stone";
    addRock(stone, {0, 0, -s.radii.z * 0.5f}, s.radii, 140 + variant, uv, 0.0f);
    for (int i = 1; i < s.pieces; ++i)
        addRock(stone, {s.radii.x * (i == 1 ? 1.2f : -1.0f), s.radii.y * 0.6f * i, -s.radii.z * 0.4f},
                s.radii * 0.45f, 150 + variant * 5 + i, uv, 0.0f);
    model.objects.push_back(stone);
    BuiltModel built{model, {}};
    built.textures.emplace_back(s.texture, texture);
    return built;
}
