// Cargo: the barrel and the fish box that stand on the piers beside the crates.
#include <cmath>

#include "models/model_builders.h"
#include "models/model_mesh.h"

// A barrel 6 high: oak staves bellied out in the middle, three iron hoops and a lid.
BuiltModel buildBarrel() {
    Canvas canvas(128, 128, {150, 104, 60});
    paintPlanks(canvas, 0, 0, 96, 128, {158, 110, 64}, 10, false, 121);  // staves, running up the barrel
    paintNoisy(canvas, 96, 0, 128, 64, {70, 66, 64}, 0.3f, 3.0f, 122);    // iron
    paintPlanks(canvas, 96, 64, 128, 128, {138, 96, 56}, 4, true, 123);  // the lid
    const UvRect staves = regionUv(canvas, 0, 0, 96, 128), iron = regionUv(canvas, 96, 0, 128, 64);
    const UvRect lid = regionUv(canvas, 96, 64, 128, 128);

    AseModel model;
    model.name = "sud";
    model.materials.push_back(modelMaterial("barrel", "barrel.bmp"));
    MeshObject barrel;
    barrel.name = "Barrel";
    const float height = 6.0f, end = 2.2f, belly = 2.6f;
    const int bands = 6;
    const auto radiusAt = [&](float t) { return end + (belly - end) * std::sin(t * 3.14159265f); };
    for (int i = 0; i < bands; ++i) {
        const float t0 = static_cast<float>(i) / bands, t1 = static_cast<float>(i + 1) / bands;
        const UvRect slice{staves.u0, staves.v0 + (staves.v1 - staves.v0) * t0, staves.u1,
                           staves.v0 + (staves.v1 - staves.v0) * t1};
        addTube(barrel, {0, 0, height * t0}, {0, 0, height * t1}, radiusAt(t0), radiusAt(t1), 12, slice,
                i == 0 || i == bands - 1 ? &lid : nullptr, 1);
    }
    for (float t : {0.1f, 0.5f, 0.9f}) {
        const float r = radiusAt(t) + 0.06f;
        addTube(barrel, {0, 0, height * t - 0.18f}, {0, 0, height * t + 0.18f}, r, r, 12, iron, nullptr, 2);
    }
    model.objects.push_back(barrel);
    BuiltModel built{model, {}};
    built.textures.emplace_back("barrel.bmp", canvas);
    return built;
}

// A fish box 3 high, 7 long and 5 wide: painted slats round the sides, the catch on ice on top.
BuiltModel buildFishBox() {
    Canvas canvas(128, 128, {60, 120, 130});
    paintPlanks(canvas, 0, 0, 128, 48, {64, 128, 138}, 3, true, 131);  // blue-green slats
    // The top: crushed ice with silver fish laid head to tail.
    for (int y = 48; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float ice = 0.85f + 0.15f * hashUnit(x / 2, y / 2, 132);
            Colour c = scaleColour({226, 236, 240}, ice);
            for (int f = 0; f < 4; ++f) {
                const float cx = 64.0f + (f % 2 ? 10.0f : -10.0f), cy = 58.0f + f * 18.0f;
                const float dx = (x + 0.5f - cx) / 46.0f, dy = (y + 0.5f - cy) / 7.0f;
                if (dx * dx + dy * dy < 1.0f)
                    c = mixColour({150, 160, 170}, {96, 110, 126}, 0.5f + 0.5f * dy);
            }
            canvas.set(x, y, c);
        }
    const UvRect sides = regionUv(canvas, 0, 0, 128, 48), top = regionUv(canvas, 0, 48, 128, 128);

    AseModel model;
    model.name = "prepravka";
    model.materials.push_back(modelMaterial("fish box", "fishbox.bmp"));
    MeshObject box;
    box.name = "FishBox";
    addBlock(box, {-3.5f, -2.5f, 0}, {3.5f, 2.5f, 3.0f}, sides, top);
    model.objects.push_back(box);
    BuiltModel built{model, {}};
    built.textures.emplace_back("fishbox.bmp", canvas);
    return built;
}
