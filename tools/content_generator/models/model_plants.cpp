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
    // A gentle bow: the far cards show the palm along its bow, so a strong one would jump at the switch.
    const float height = 30.0f, lean = 4.0f;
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

// A view of the near palm for a far card: the picture's horizontal axis and the depth axis (the
// one pointing to the viewer), both along the file's ground plane; the picture's vertical is z.
struct CardView {
    P3 across, towardsViewer;
};

// Where a card's picture lies in the model: its horizontal range and its height, in file units.
struct CardFrame {
    float left, right, top;
};

// The near palm drawn into the region [x0, x0 + size) x [0, size) of the canvas as it looks from far
// along the view, orthographically, with its own texture: the picture the far card shows is the
// near palm itself, of the same size, colours and outline, so the switch between them at the near
// distance is hard to see. Every texel is split into 4 x 4 samples; a texel is solid in the mean
// colour of its covered samples when at least half of them are covered, as the near palm's thin
// leaflets lose their texels to the colour key at that distance too.
void drawPalmInto(Canvas& card, int x0, int size, const BuiltModel& palm, bool frondsOnly, const CardView& view,
                  const CardFrame& frame) {
    const int samplesPerSide = 4, side = size * samplesPerSide;
    const Canvas& bark = palm.textures.front().second;
    std::vector<float> depth(static_cast<size_t>(side * side), -1e30f);
    std::vector<Colour> colour(depth.size(), Colour{0, 0, 0});
    const float scaleX = side / (frame.right - frame.left), scaleY = side / frame.top;
    for (const MeshObject& object : palm.model.objects) {
        if (frondsOnly && object.name != "Fronds") continue;
        for (const MeshFace& face : object.faces) {
            const int corners[3] = {face.a, face.b, face.c}, texCorners[3] = {face.ta, face.tb, face.tc};
            float sx[3], sy[3], sd[3], tu[3], tv[3];
            for (int k = 0; k < 3; ++k) {
                const MeshPoint& m = object.vertices[static_cast<size_t>(corners[k])];
                const P3 p{m.x, m.y, m.z};
                sx[k] = (dot(p, view.across) - frame.left) * scaleX;
                sy[k] = p.z * scaleY;
                sd[k] = dot(p, view.towardsViewer);
                tu[k] = object.texVertices[static_cast<size_t>(texCorners[k])].u;
                tv[k] = object.texVertices[static_cast<size_t>(texCorners[k])].v;
            }
            const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
            if (std::fabs(area) < 1e-6f) continue;
            const int xFrom = std::max(0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
            const int xTo = std::min(side - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
            const int yFrom = std::max(0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
            const int yTo = std::min(side - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
            for (int y = yFrom; y <= yTo; ++y)
                for (int x = xFrom; x <= xTo; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    const float w1 = ((px - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (py - sy[0])) / area;
                    const float w2 = ((sx[1] - sx[0]) * (py - sy[0]) - (px - sx[0]) * (sy[1] - sy[0])) / area;
                    const float w0 = 1 - w1 - w2;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    const float d = w0 * sd[0] + w1 * sd[1] + w2 * sd[2];
                    const size_t at = static_cast<size_t>(y * side + x);
                    if (d <= depth[at]) continue;
                    const float u = w0 * tu[0] + w1 * tu[1] + w2 * tu[2], v = w0 * tv[0] + w1 * tv[1] + w2 * tv[2];
                    const int texelX = std::clamp(static_cast<int>(u * bark.width), 0, bark.width - 1);
                    const int texelY = std::clamp(static_cast<int>(v * bark.height), 0, bark.height - 1);
                    if (!bark.isSolid(texelX, texelY)) continue;
                    depth[at] = d;
                    colour[at] = bark.at(texelX, texelY);
                }
        }
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Colour sum{0, 0, 0};
            int covered = 0;
            for (int j = 0; j < samplesPerSide; ++j)
                for (int i = 0; i < samplesPerSide; ++i) {
                    const size_t at = static_cast<size_t>((y * samplesPerSide + j) * side + x * samplesPerSide + i);
                    if (depth[at] <= -1e29f) continue;
                    sum = {sum.r + colour[at].r, sum.g + colour[at].g, sum.b + colour[at].b};
                    ++covered;
                }
            if (2 * covered >= samplesPerSide * samplesPerSide)
                card.set(x0 + x, y, scaleColour(sum, 1.0f / covered));
        }
}

// The extent of the near palm (or of its fronds) along an axis of the ground plane.
void extentAlong(const BuiltModel& palm, P3 axis, bool frondsOnly, float& low, float& high, float& top) {
    for (const MeshObject& object : palm.model.objects) {
        if (frondsOnly && object.name != "Fronds") continue;
        for (const MeshPoint& m : object.vertices) {
            const float along = dot(P3{m.x, m.y, m.z}, axis);
            low = std::min(low, along);
            high = std::max(high, along);
            top = std::max(top, m.z);
        }
    }
}

}  // namespace

// The far forms of the palm: two crossed cards standing on the palm's foot, which the game turns
// with the player's heading. The near palms all stand unturned with their trunks bowing towards
// +x, so a far card cannot match every heading; it shows the palm seen along that bow, trunk
// upright and crown above the foot, which differs least from the near palm whatever the heading.
// The main card, in the file's x-z plane, shows the whole palm from +x (variant 1) or from -x
// (variant 2); the card across it, along y, shows the crown alone seen from the side, so the crown
// keeps its body a little off the main card's line while the trunk stays single.
BuiltModel buildFarPalm(int variant) {
    const BuiltModel palm = buildPalm();
    const float facing = variant == 1 ? 1.0f : -1.0f;
    // Seen from +x the picture's right is the file's -y; from -x it is +y.
    const CardView mainView{{0, -facing, 0}, {facing, 0, 0}};
    const CardView crossView{{facing, 0, 0}, {0, facing, 0}};
    float mainLow = 0, mainHigh = 0, crossLow = 0, crossHigh = 0, top = 0;
    extentAlong(palm, mainView.across, false, mainLow, mainHigh, top);
    extentAlong(palm, crossView.across, true, crossLow, crossHigh, top);
    // The main card is centred on the foot, so it turns about the trunk.
    const float half = std::max(-mainLow, mainHigh) + 0.5f;
    const CardFrame mainFrame{-half, half, top + 0.5f}, crossFrame{crossLow - 0.5f, crossHigh + 0.5f, top + 0.5f};
    Canvas canvas(256, 128);
    drawPalmInto(canvas, 0, 128, palm, false, mainView, mainFrame);
    drawPalmInto(canvas, 128, 128, palm, true, crossView, crossFrame);
    const UvRect whole = regionUv(canvas, 0, 0, 128, 128), crownOnly = regionUv(canvas, 128, 0, 256, 128);
    const char* texture = variant == 1 ? "palm_far.bmp" : "palm2_far.bmp";
    AseModel model;
    model.name = variant == 1 ? "palma_LOD" : "palma2_LOD";
    model.materials.push_back(modelMaterial("far palm", texture));
    MeshObject cards;
    cards.name = "Cards";
    // The picture's right (u = 1) lies along the card's +x: the card is drawn as the camera sees
    // the file's x-z plane at heading 0, and the game turns it with the heading from there.
    const float h = mainFrame.top;
    addCard(cards, {mainFrame.left, 0, 0}, {mainFrame.right, 0, 0}, {mainFrame.right, 0, h}, {mainFrame.left, 0, h}, whole);
    addCard(cards, {0, crossFrame.left, 0}, {0, crossFrame.right, 0}, {0, crossFrame.right, h}, {0, crossFrame.left, h},
            crownOnly);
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
