// Plants: the palm with its two cheap far forms and the six flowers. Leaves are cards whose
// texture is colour-keyed: magenta texels vanish, so a quad shows only the painted leaf.
#include <algorithm>
#include <cmath>

#include "models/model_builders.h"
#include "models/model_mesh.h"

namespace {

constexpr float pi = 3.14159265f;

// Paints one frond into a region: a rib up the middle (u = 0.5) from its base (v = 0) to its tip,
// with leaflets slanting outwards and forwards; everything else is the colour key.
void paintFrond(Canvas& canvas, int x0, int y0, int x1, int y1, std::uint32_t seed) {
    const int w = x1 - x0, h = y1 - y0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float v = (y - y0 + 0.5f) / h;            // 0 base .. 1 tip
            const float a = ((x - x0 + 0.5f) / w - 0.5f) * 2.0f;  // -1 .. 1 across
            const float reach = 0.95f * std::sin(std::min(1.0f, v * 1.15f) * pi) * (v < 0.08f ? v / 0.08f : 1.0f);
            const float side = std::fabs(a);
            canvas.setKeyed(x, y);
            if (side < 0.05f + 0.03f * (1.0f - v)) {
                canvas.set(x, y, {120, 120, 60});  // the rib
            } else if (side < reach) {
                // Leaflets: narrow bands that slant towards the tip as they leave the rib.
                const float slant = v * 18.0f - side * 4.0f;
                const float band = slant - std::floor(slant);
                if (band < 0.8f) {
                    const float shade = 0.75f + 0.35f * hashUnit(static_cast<int>(std::floor(slant)), a < 0, seed);
                    canvas.set(x, y, scaleColour(mixColour({52, 120, 40}, {110, 160, 50}, side), shade * (0.8f + 0.2f * v)));
                }
            }
        }
}

// A bent strip of cards along a spine, each segment textured with its slice of the region.
void addFrondStrip(MeshObject& object, const std::vector<P3>& spine, P3 across, float width, UvRect uv) {
    for (size_t i = 0; i + 1 < spine.size(); ++i) {
        const float v0 = uv.v0 + (uv.v1 - uv.v0) * i / (spine.size() - 1);
        const float v1 = uv.v0 + (uv.v1 - uv.v0) * (i + 1) / (spine.size() - 1);
        const P3 half = across * (width * 0.5f);
        addCard(object, spine[i] - half, spine[i] + half, spine[i + 1] + half, spine[i + 1] - half,
                {uv.u0, v0, uv.u1, v1});
    }
}

// The palm's trunk line: from the foot at the origin, bowing out towards +x.
P3 trunkPoint(float t, float height, float lean) { return {lean * t * t, 0.0f, height * t}; }

}  // namespace

// A palm about 30 high: a ringed trunk that bows to one side, nine drooping fronds and coconuts.
BuiltModel buildPalm() {
    Canvas canvas(256, 256);
    // Bark: grey-brown rings (v runs up the trunk).
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 64; ++x) {
            const float ring = std::fabs(std::sin(y * pi / 12.0f));
            Colour c = scaleColour({132, 110, 84}, 0.7f + 0.3f * ring + 0.1f * valueNoise(x / 3.0f, y / 3.0f, 161));
            canvas.set(x, y, c);
        }
    paintNoisy(canvas, 0, 192, 64, 256, {96, 70, 34}, 0.25f, 3.0f, 162);  // coconuts
    paintFrond(canvas, 64, 0, 160, 256, 163);
    paintFrond(canvas, 160, 0, 256, 256, 164);
    const UvRect bark = regionUv(canvas, 0, 0, 64, 192), nut = regionUv(canvas, 0, 192, 64, 256);
    const UvRect frondA = regionUv(canvas, 64, 0, 160, 256), frondB = regionUv(canvas, 160, 0, 256, 256);

    AseModel model;
    model.name = "palma_max";
    model.materials.push_back(modelMaterial("palm", "palm.bmp"));
    const float height = 30.0f, lean = 6.0f;
    MeshObject trunk;
    trunk.name = "Trunk";
    const int segments = 7;
    for (int i = 0; i < segments; ++i) {
        const float t0 = static_cast<float>(i) / segments, t1 = static_cast<float>(i + 1) / segments;
        const UvRect slice{bark.u0, bark.v0 + (bark.v1 - bark.v0) * t0, bark.u1, bark.v0 + (bark.v1 - bark.v0) * t1};
        addTube(trunk, trunkPoint(t0, height, lean) - P3{0, 0, t0 == 0 ? 1.0f : 0.0f}, trunkPoint(t1, height, lean),
                1.2f - 0.55f * t0, 1.2f - 0.55f * t1, 7, slice, nullptr, 1);
    }
    const P3 crown = trunkPoint(1.0f, height, lean);
    for (int i = 0; i < 3; ++i) {
        const float a = 2.0f * pi * i / 3 + 0.4f;
        addSpheroid(trunk, crown + P3{0.9f * std::cos(a), 0.9f * std::sin(a), -0.9f}, {0.6f, 0.6f, 0.7f}, 4, 6, nut, 2);
    }
    model.objects.push_back(trunk);

    MeshObject fronds;
    fronds.name = "Fronds";
    const int count = 11;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * pi * i / count + 0.3f * std::sin(i * 2.1f);
        const P3 out{std::cos(a), std::sin(a), 0};
        const P3 across{-std::sin(a), std::cos(a), 0};
        const float length = 13.0f + 2.0f * std::sin(i * 1.7f);
        const float rise = i % 3 == 0 ? 0.7f : 0.35f;  // some fronds stand up, most arch over
        std::vector<P3> spine;
        for (int k = 0; k <= 5; ++k) {
            const float s = k / 5.0f;
            spine.push_back(crown + out * (length * s) + P3{0, 0, length * (rise * s - 0.9f * s * s)});
        }
        // Tilt each card a little about the spine so the crown is not a flat star from the side.
        addFrondStrip(fronds, spine, normalise(across + P3{0, 0, 0.35f}), 7.0f, i % 2 ? frondA : frondB);
    }
    model.objects.push_back(fronds);

    BuiltModel built{model, {}};
    built.textures.emplace_back("palm.bmp", canvas);
    return built;
}

namespace {

// A palm as a picture for the far forms, in the 128 x 128 square at column x0: trunk bowing
// towards +x or -x, fronds radiating from the crown and drooping; magenta everywhere else.
// Without the trunk the crown is drawn centred, for the card that crosses the main one.
void paintPalmPicture(Canvas& canvas, int x0, float lean, bool withTrunk, std::uint32_t seed) {
    const int w = 128, h = 128;
    const float shift = withTrunk ? 0.0f : -lean;
    // Picture space: x from -16 to 16 units, y (up the picture, = texture rows) from 0 to 36.
    auto toPixel = [&](float px, float py) { return P3{(px + shift + 16.0f) / 32.0f * w, py / 36.0f * h, 0}; };
    auto plot = [&](float px, float py, float radius, Colour c) {
        const P3 p = toPixel(px, py);
        const float r = radius / 32.0f * w;
        for (int y = static_cast<int>(p.y - r - 1); y <= static_cast<int>(p.y + r + 1); ++y)
            for (int x = static_cast<int>(p.x - r - 1); x <= static_cast<int>(p.x + r + 1); ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const float dx = x + 0.5f - p.x, dy = y + 0.5f - p.y;
                if (dx * dx + dy * dy <= r * r) canvas.set(x0 + x, y, c);
            }
    };
    if (withTrunk)
        for (int i = 0; i <= 60; ++i) {
            const float t = i / 60.0f;
            const P3 p = trunkPoint(t, 30.0f, lean);
            plot(p.x, p.z, 1.1f - 0.5f * t, scaleColour({132, 110, 84}, 0.75f + 0.25f * std::fabs(std::sin(t * 40.0f))));
        }
    const P3 crown = trunkPoint(1.0f, 30.0f, lean);
    const int fronds = 11;
    for (int f = 0; f < fronds; ++f) {
        const float a = pi * (f + 0.5f) / fronds;  // spread over the upper half circle, then droop
        const float dx = std::cos(a), dy = std::sin(a);
        const float length = 12.0f + 2.5f * hashUnit(f, withTrunk, seed);
        for (int k = 0; k <= 40; ++k) {
            const float s = k / 40.0f;
            const float px = crown.x + dx * length * s;
            const float py = crown.z + dy * length * s * 0.6f - 7.0f * s * s * (1.0f - 0.5f * dy);
            const float leaf = 1.6f * std::sin(std::min(1.0f, s * 1.2f) * pi) + 0.2f;
            const Colour c = scaleColour({60, 128, 44}, 0.8f + 0.3f * hashUnit(f, k / 8, seed));
            plot(px, py, leaf * 0.55f, c);
            // Leaflets hanging from the rib.
            if (k % 3 == 0) plot(px + 0.3f * dx, py - leaf, leaf * 0.35f, scaleColour(c, 0.85f));
        }
    }
    for (int i = 0; i < 3; ++i) plot(crown.x - 0.8f + 0.8f * i, crown.z - 1.0f, 0.6f, {96, 70, 34});
}

}  // namespace

// The far forms of the palm: the palm as a picture on a card 32 wide and 36 high standing on the
// palm's foot in the file's x-z plane, which the game turns to face along the player's heading,
// and a card of the crown alone across it, so the crown keeps some body when seen a little from
// the side while the trunk stays single.
BuiltModel buildFarPalm(int variant) {
    const float lean = variant == 1 ? 6.0f : -5.0f;
    Canvas canvas(256, 128);
    paintPalmPicture(canvas, 0, lean, true, 170 + variant);
    paintPalmPicture(canvas, 128, lean, false, 170 + variant);
    const UvRect whole = regionUv(canvas, 0, 0, 128, 128), crownOnly = regionUv(canvas, 128, 0, 256, 128);
    const char* texture = variant == 1 ? "palm_far.bmp" : "palm2_far.bmp";
    AseModel model;
    model.name = variant == 1 ? "palma_LOD" : "palma2_LOD";
    model.materials.push_back(modelMaterial("far palm", texture));
    MeshObject cards;
    cards.name = "Cards";
    addCard(cards, {-16, 0, 0}, {16, 0, 0}, {16, 0, 36}, {-16, 0, 36}, whole);
    const float x = trunkPoint(1.0f, 30.0f, lean).x;
    addCard(cards, {x, -16, 0}, {x, 16, 0}, {x, 16, 36}, {x, -16, 36}, crownOnly);
    model.objects.push_back(cards);
    BuiltModel built{model, {}};
    built.textures.emplace_back(texture, canvas);
    return built;
}

// ---- Flowers ------------------------------------------------------------------------------------

namespace {

struct FlowerKind {
    const char* name;
    Colour petal, centre, leaf;
    int blooms;        // flower heads on the plant
    int petals;        // petals per head (0: a spike of small bells)
    float headSize;    // radius of a head, in picture units (the picture is 1 x 1)
    float height;      // height of the plant in file units
};

const FlowerKind flowerKinds[] = {
    {"kytka1", {214, 30, 36}, {30, 24, 20}, {64, 128, 46}, 3, 5, 0.10f, 2.6f},    // red poppies
    {"kytka2", {250, 206, 30}, {120, 70, 20}, {70, 136, 40}, 2, 14, 0.13f, 3.6f}, // yellow daisies
    {"kytka3", {70, 100, 220}, {240, 240, 255}, {58, 120, 60}, 4, 0, 0.05f, 2.0f}, // blue bells
    {"kytka4", {248, 248, 244}, {240, 200, 40}, {70, 140, 50}, 5, 12, 0.07f, 1.8f},// white daisies
    {"kytka5", {150, 90, 200}, {110, 60, 160}, {96, 136, 90}, 6, 0, 0.04f, 2.5f},  // lavender spikes
    {"kytka6", {250, 120, 30}, {200, 30, 40}, {40, 110, 40}, 3, 5, 0.15f, 3.0f},   // orange hibiscus
};

// Paints a plant seen from the side: stems from the bottom middle, leaves, and flower heads.
Canvas paintFlower(const FlowerKind& kind, std::uint32_t seed) {
    const int size = 128;
    Canvas canvas(size, size);
    auto disc = [&](float cx, float cy, float r, Colour c) {
        for (int y = static_cast<int>((cy - r) * size) - 1; y <= static_cast<int>((cy + r) * size) + 1; ++y)
            for (int x = static_cast<int>((cx - r) * size) - 1; x <= static_cast<int>((cx + r) * size) + 1; ++x) {
                if (x < 0 || y < 0 || x >= size || y >= size) continue;
                const float dx = (x + 0.5f) / size - cx, dy = (y + 0.5f) / size - cy;
                if (dx * dx + dy * dy <= r * r) canvas.set(x, y, c);
            }
    };
    for (int b = 0; b < kind.blooms; ++b) {
        const float spread = kind.blooms == 1 ? 0.0f : (b / (kind.blooms - 1.0f) - 0.5f) * 0.6f;
        const float top = 0.68f + 0.22f * hashUnit(b, 3, seed);
        const float hx = 0.5f + spread, hy = top;
        // Stem: from the foot (0.5, 0) curving to the head.
        for (int k = 0; k <= 60; ++k) {
            const float s = k / 60.0f;
            disc(0.5f + (hx - 0.5f) * s * s, hy * s, 0.012f, scaleColour(kind.leaf, 0.85f));
        }
        // Two leaves per stem.
        for (int l = 0; l < 2; ++l) {
            const float s = 0.25f + 0.2f * l;
            const float lx = 0.5f + (hx - 0.5f) * s * s, ly = hy * s;
            const float dir = (l + b) % 2 ? 1.0f : -1.0f;
            for (int k = 0; k <= 20; ++k) {
                const float q = k / 20.0f;
                disc(lx + dir * q * 0.16f, ly + q * 0.06f, 0.035f * std::sin(q * pi) + 0.005f, kind.leaf);
            }
        }
        if (kind.petals > 0) {
            for (int p = 0; p < kind.petals; ++p) {
                const float a = 2.0f * pi * p / kind.petals + b;
                disc(hx + std::cos(a) * kind.headSize * 0.55f, hy + std::sin(a) * kind.headSize * 0.55f,
                     kind.headSize * (kind.petals > 8 ? 0.32f : 0.55f),
                     scaleColour(kind.petal, 0.85f + 0.15f * hashUnit(p, b, seed)));
            }
            disc(hx, hy, kind.headSize * 0.35f, kind.centre);
        } else {
            // A spike of small bells or florets up the top of the stem.
            for (int k = 0; k < 7; ++k) {
                const float s = 1.0f - k * 0.05f;
                const float fx = 0.5f + (hx - 0.5f) * s * s, fy = hy * s;
                disc(fx + (k % 2 ? 0.025f : -0.025f), fy, kind.headSize, scaleColour(kind.petal, 0.85f + 0.03f * k));
                disc(fx + (k % 2 ? 0.03f : -0.03f), fy - kind.headSize * 0.4f, kind.headSize * 0.4f, kind.centre);
            }
        }
    }
    return canvas;
}

}  // namespace

// A flower: three crossed cards with the plant's picture, so it looks the same from every side.
BuiltModel buildFlower(int variant) {
    const FlowerKind& kind = flowerKinds[(variant - 1) % 6];
    Canvas canvas = paintFlower(kind, 180 + variant);
    const UvRect uv = regionUv(canvas, 0, 0, canvas.width, canvas.height);
    const std::string texture = std::string("flower") + static_cast<char>('0' + variant) + ".bmp";
    AseModel model;
    model.name = kind.name;
    model.materials.push_back(modelMaterial(kind.name, texture));
    MeshObject cards;
    cards.name = "Flower";
    const float h = kind.height, half = kind.height * 0.5f;
    for (int i = 0; i < 3; ++i) {
        const float a = pi * i / 3 + 0.2f * variant;
        const P3 d{std::cos(a) * half, std::sin(a) * half, 0};
        addCard(cards, d * -1.0f, d, d + P3{0, 0, h}, d * -1.0f + P3{0, 0, h}, uv);
    }
    model.objects.push_back(cards);
    BuiltModel built{model, {}};
    built.textures.emplace_back(texture, canvas);
    return built;
}
