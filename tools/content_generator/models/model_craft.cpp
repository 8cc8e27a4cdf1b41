// Craft: the player's powerboat, the wrecked fishing boat and the sunken flying-wing aircraft.
#include <algorithm>
#include <cmath>

#include "models/model_builders.h"
#include "models/model_mesh.h"

namespace {

// A lofted hull: cross sections from stern to bow, each a row of points from the port gunwale
// down to the keel and up to the starboard gunwale; consecutive sections are joined by quads.
struct HullSection {
    std::vector<P3> points;
    float along;  // 0 at the stern .. 1 at the bow, for texture coordinates
};

// Joins the sections; quad k between points k and k + 1 takes its texture rectangle from bandUv.
// The faces are wound away from the hull's centre line at the section's height.
void addLoft(MeshObject& object, const std::vector<HullSection>& sections, const std::vector<UvRect>& bandUv,
             P3 centreLine, int smoothing, bool inward) {
    for (size_t i = 0; i + 1 < sections.size(); ++i) {
        const HullSection& a = sections[i];
        const HullSection& b = sections[i + 1];
        for (size_t k = 0; k + 1 < a.points.size(); ++k) {
            const UvRect& band = bandUv[k];
            const float u0 = band.u0 + (band.u1 - band.u0) * a.along;
            const float u1 = band.u0 + (band.u1 - band.u0) * b.along;
            const P3 p0 = a.points[k], p1 = b.points[k], p2 = b.points[k + 1], p3 = a.points[k + 1];
            P3 inside{centreLine.x, (p0.y + p1.y) * 0.5f, centreLine.z};
            if (inward) {
                // Wind towards the centre line: the inner skin of an open hull.
                const P3 mid = (p0 + p1 + p2 + p3) * 0.25f;
                inside = mid + (mid - inside);
            }
            const int i0 = addVertex(object, p0), i1 = addVertex(object, p1), i2 = addVertex(object, p2),
                      i3 = addVertex(object, p3);
            const int t0 = addTexVertex(object, u0, band.v1), t1 = addTexVertex(object, u1, band.v1);
            const int t2 = addTexVertex(object, u1, band.v0), t3 = addTexVertex(object, u0, band.v0);
            addFaceAway(object, i0, i1, i2, t0, t1, t2, smoothing, inside);
            addFaceAway(object, i0, i2, i3, t0, t2, t3, smoothing, inside);
        }
    }
}

// ---- Powerboat ------------------------------------------------------------------------------

// The hull rectangle of the boat in the game: x -5.45916 .. 3.795 across, y -26.2655 (bow) ..
// 4.02911 (stern) along. The whole model stays inside it.
constexpr float boatXMin = -5.45916f, boatXMax = 3.795f;
constexpr float boatBow = -26.2655f, boatStern = 4.02911f;
constexpr float boatCentre = (boatXMin + boatXMax) * 0.5f;
constexpr float boatHalfWidth = (boatXMax - boatXMin) * 0.5f;

struct BoatAtlas {
    UvRect side, bottom, deck, cockpit, seat, glass, console, chrome, dark;
};

Canvas paintBoatTexture(BoatAtlas& atlas) {
    Canvas canvas(256, 256, {240, 240, 236});
    // Hull side: gloss white, a navy sheer stripe under the gunwale (v = 1), a thin red boot
    // stripe just above the chine (v = 0).
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float v = y / 127.0f;
            Colour c{238, 240, 242};
            c = scaleColour(c, 0.93f + 0.07f * v);
            if (v > 0.70f && v < 0.86f) c = {22, 44, 96};
            if (v > 0.88f) c = {250, 250, 250};
            if (v > 0.66f && v <= 0.70f) c = {200, 160, 60};
            if (v < 0.12f) c = {170, 30, 30};
            canvas.set(x, y, scaleColour(c, 0.97f + 0.03f * hashUnit(x, y, 3)));
        }
    // Hull bottom: antifouling red.
    paintNoisy(canvas, 128, 0, 192, 64, {150, 28, 26}, 0.12f, 5.0f, 5);
    // Deck: pale teak with dark caulking lines.
    paintPlanks(canvas, 0, 128, 128, 256, {206, 168, 116}, 16, false, 7);
    // Cockpit floor: white non-slip.
    paintNoisy(canvas, 128, 128, 192, 192, {214, 216, 212}, 0.08f, 1.5f, 9);
    // Seats: cream upholstery with seams.
    for (int y = 192; y < 256; ++y)
        for (int x = 128; x < 192; ++x) {
            Colour c = scaleColour({236, 222, 190}, 0.92f + 0.08f * valueNoise(x / 4.0f, y / 4.0f, 11));
            if ((x - 128) % 21 == 0 || (y - 192) % 21 == 0) c = scaleColour(c, 0.8f);
            canvas.set(x, y, c);
        }
    // Windscreen glass: dark blue-green with a light streak.
    for (int y = 64; y < 128; ++y)
        for (int x = 128; x < 192; ++x) {
            const float streak = std::fabs(((x - 128) - (y - 64) * 0.6f) - 20.0f) < 5.0f ? 1.0f : 0.0f;
            canvas.set(x, y, mixColour({30, 60, 80}, {160, 190, 210}, 0.15f + 0.35f * streak));
        }
    paintNoisy(canvas, 192, 0, 256, 64, {90, 96, 104}, 0.1f, 3.0f, 13);     // console grey
    paintNoisy(canvas, 192, 64, 256, 128, {200, 204, 210}, 0.15f, 2.0f, 15); // chrome
    paintNoisy(canvas, 192, 128, 256, 256, {36, 38, 42}, 0.1f, 2.0f, 17);    // dark trim
    atlas.side = regionUv(canvas, 0, 0, 128, 128);
    atlas.bottom = regionUv(canvas, 128, 0, 192, 64);
    atlas.deck = regionUv(canvas, 0, 128, 128, 256);
    atlas.cockpit = regionUv(canvas, 128, 128, 192, 192);
    atlas.seat = regionUv(canvas, 128, 192, 192, 256);
    atlas.glass = regionUv(canvas, 128, 64, 192, 128);
    atlas.console = regionUv(canvas, 192, 0, 256, 64);
    atlas.chrome = regionUv(canvas, 192, 64, 256, 128);
    atlas.dark = regionUv(canvas, 192, 128, 256, 256);
    return canvas;
}

// Half the beam at a point 0 (stern) .. 1 (bow): full width aft, a fine entry at the bow.
float boatBeam(float t) {
    if (t <= 0.5f) return boatHalfWidth;
    const float k = (t - 0.5f) / 0.5f;
    return std::max(0.04f, boatHalfWidth * std::sqrt(std::max(0.0f, 1.0f - k * k)));
}
float boatKeel(float t) { return -2.2f + 3.0f * std::pow(std::max(0.0f, t - 0.55f) / 0.45f, 2.0f); }
float boatChine(float t) { return -1.0f + 2.0f * std::pow(std::max(0.0f, t - 0.6f) / 0.4f, 2.0f); }
float boatGunwale(float t) { return 2.4f + 0.9f * t * t; }
float boatY(float t) { return boatStern + (boatBow - boatStern) * t; }

HullSection boatSection(float t) {
    const float w = boatBeam(t), y = boatY(t);
    const float chineWidth = w * 0.86f;
    return {{{boatCentre - w, y, boatGunwale(t)},
             {boatCentre - chineWidth, y, boatChine(t)},
             {boatCentre, y, boatKeel(t)},
             {boatCentre + chineWidth, y, boatChine(t)},
             {boatCentre + w, y, boatGunwale(t)}},
            t};
}

}  // namespace

BuiltModel buildPowerboat() {
    BoatAtlas atlas;
    Canvas texture = paintBoatTexture(atlas);
    AseModel model;
    model.name = "powerboat";
    model.materials.push_back(modelMaterial("powerboat", "powerboat.bmp"));

    std::vector<HullSection> sections;
    const int stations = 16;
    for (int i = 0; i <= stations; ++i) sections.push_back(boatSection(static_cast<float>(i) / stations));
    MeshObject hull;
    hull.name = "Hull";
    const UvRect flipped{atlas.side.u0, atlas.side.v1, atlas.side.u1, atlas.side.v0};
    addLoft(hull, sections, {atlas.side, atlas.bottom, atlas.bottom, flipped}, {boatCentre, 0, 0.5f}, 1, false);
    // Transom: the flat stern, painted like the hull sides: the texture's v follows the height, so
    // the sheer stripe and the boot stripe run straight across it.
    {
        const HullSection& s = sections.front();
        const float zLow = boatKeel(0.0f), zHigh = boatGunwale(0.0f);
        auto texAt = [&](P3 p) {
            const float v = std::clamp((p.z - boatChine(0.0f)) / (zHigh - boatChine(0.0f)), 0.0f, 1.0f);
            const float u = (p.x - boatXMin) / (boatXMax - boatXMin);
            return addTexVertex(hull, atlas.side.u0 + (atlas.side.u1 - atlas.side.u0) * u,
                                atlas.side.v0 + (atlas.side.v1 - atlas.side.v0) * v);
        };
        const P3 centre{boatCentre, boatStern, (zLow + zHigh) * 0.5f};
        const int c = addVertex(hull, centre);
        const int tc = texAt(centre);
        for (size_t k = 0; k < s.points.size(); ++k) {
            const P3 a = s.points[k], b = s.points[(k + 1) % s.points.size()];
            const int ia = addVertex(hull, a), ib = addVertex(hull, b);
            addFaceAway(hull, c, ia, ib, tc, texAt(a), texAt(b), 0, centre - P3{0, 1, 0});
        }
    }
    model.objects.push_back(hull);

    // Deck: foredeck and aft deck at gunwale height, a sunken cockpit between them.
    MeshObject deck;
    deck.name = "Deck";
    const float cockpitAft = 0.12f, cockpitFore = 0.46f, floorZ = 0.4f;
    for (int i = 0; i < stations; ++i) {
        const float t0 = static_cast<float>(i) / stations, t1 = static_cast<float>(i + 1) / stations;
        const HullSection& a = sections[i];
        const HullSection& b = sections[i + 1];
        const bool cockpit = t0 >= cockpitAft - 1e-4f && t1 <= cockpitFore + 1e-4f;
        const float inset = cockpit ? 0.55f : 0.0f;
        auto edge = [&](const HullSection& s, int side, float z) {
            const P3 p = s.points[side == 0 ? 0 : 4];
            return P3{p.x + (side == 0 ? inset : -inset), p.y, z};
        };
        const UvRect uv{atlas.deck.u0, atlas.deck.v0 + (atlas.deck.v1 - atlas.deck.v0) * t0, atlas.deck.u1,
                        atlas.deck.v0 + (atlas.deck.v1 - atlas.deck.v0) * t1};
        const float za = cockpit ? floorZ : a.points[0].z, zb = cockpit ? floorZ : b.points[0].z;
        addQuadAway(deck, edge(a, 0, za), edge(a, 1, za), edge(b, 1, zb), edge(b, 0, zb),
                    cockpit ? atlas.cockpit : uv, {boatCentre, (a.points[0].y + b.points[0].y) * 0.5f, -5.0f});
        if (cockpit) {
            // The cockpit's inner walls and the coaming on top of the hull sides.
            for (int side = 0; side < 2; ++side) {
                const int k = side == 0 ? 0 : 4;
                const P3 outerA = a.points[k], outerB = b.points[k];
                const P3 innerA = edge(a, side, outerA.z), innerB = edge(b, side, outerB.z);
                const P3 lowA = edge(a, side, floorZ), lowB = edge(b, side, floorZ);
                const P3 towardsOutside = P3{side == 0 ? -50.0f : 50.0f, 0, 0};
                addQuadAway(deck, lowA, lowB, innerB, innerA, atlas.side, (lowA + innerB) * 0.5f + towardsOutside);
                addQuadAway(deck, outerA, outerB, innerB, innerA, atlas.deck, (outerA + innerB) * 0.5f + P3{0, 0, -5});
            }
        }
    }
    // Bulkheads closing the cockpit fore and aft.
    for (float t : {cockpitAft, cockpitFore}) {
        const HullSection s = boatSection(t);
        const float w = boatBeam(t) - 0.55f;
        const float z = boatGunwale(t);
        const float away = t == cockpitAft ? 1.0f : -1.0f;  // towards the cockpit
        addQuadAway(deck, {boatCentre - w, s.points[0].y, floorZ}, {boatCentre + w, s.points[0].y, floorZ},
                    {boatCentre + w, s.points[0].y, z}, {boatCentre - w, s.points[0].y, z}, atlas.side,
                    {boatCentre, s.points[0].y + away * 5.0f, 1.0f});
    }
    model.objects.push_back(deck);

    // Fittings: console with windscreen, seats, engine hatch, bow rails.
    MeshObject fittings;
    fittings.name = "Cockpit";
    const float consoleY = boatY(0.40f);
    addBlock(fittings, {boatCentre - 1.6f, consoleY - 1.0f, floorZ}, {boatCentre + 1.6f, consoleY + 1.2f, 2.9f},
             atlas.console, atlas.dark);
    // Windscreen: a raked panel across the front of the cockpit, as a thin box.
    {
        const float yFront = boatY(0.445f), w = boatBeam(0.445f) - 0.7f;
        const P3 bottom{boatCentre, yFront, boatGunwale(0.445f)};
        const P3 top{boatCentre, yFront + 1.5f, boatGunwale(0.445f) + 1.9f};
        const P3 up = (top - bottom) * 0.5f;
        addBox(fittings, (bottom + top) * 0.5f, {w, 0, 0}, up, normalise(cross({1, 0, 0}, up)) * 0.06f,
               atlas.glass, atlas.glass);
        // Frame on top of the screen.
        addTube(fittings, top + P3{-w, 0, 0}, top + P3{w, 0, 0}, 0.1f, 0.1f, 6, atlas.chrome, nullptr, 2);
    }
    // Two helm seats and a bench at the stern.
    for (float x : {boatCentre - 2.0f, boatCentre + 2.0f}) {
        const float y = boatY(0.30f);
        addBlock(fittings, {x - 1.1f, y - 1.0f, floorZ}, {x + 1.1f, y + 1.0f, 1.7f}, atlas.seat, atlas.seat);
        addBlock(fittings, {x - 1.1f, y + 0.7f, 1.7f}, {x + 1.1f, y + 1.1f, 3.2f}, atlas.seat, atlas.seat);
    }
    {
        const float y0 = boatY(cockpitAft) - 2.0f, y1 = boatY(cockpitAft);
        const float w = boatHalfWidth - 0.6f;
        addBlock(fittings, {boatCentre - w, y0, floorZ}, {boatCentre + w, y1, 1.6f}, atlas.seat, atlas.seat);
        addBlock(fittings, {boatCentre - w, y1 - 0.01f, floorZ}, {boatCentre + w, y1 + 0.2f, 3.3f}, atlas.seat, atlas.seat);
    }
    // Engine hatch on the aft deck.
    addBlock(fittings, {boatCentre - 2.4f, boatStern - 3.2f, boatGunwale(0.0f)},
             {boatCentre + 2.4f, boatStern - 0.4f, boatGunwale(0.0f) + 0.5f}, atlas.console, atlas.deck);
    // Bow rails along the foredeck.
    for (int side = -1; side <= 1; side += 2) {
        P3 previous{};
        for (int i = 0; i <= 6; ++i) {
            const float t = 0.55f + 0.4f * i / 6.0f;
            const P3 p{boatCentre + side * (boatBeam(t) - 0.35f), boatY(t), boatGunwale(t) + 0.9f};
            if (i > 0) addTube(fittings, previous, p, 0.08f, 0.08f, 4, atlas.chrome, nullptr, 3);
            if (i % 2 == 0) addTube(fittings, p - P3{0, 0, 0.9f}, p, 0.07f, 0.07f, 4, atlas.chrome, nullptr, 3);
            previous = p;
        }
    }
    model.objects.push_back(fittings);

    BuiltModel built{model, {}};
    built.textures.emplace_back("powerboat.bmp", texture);
    return built;
}

// ---- Wreck ------------------------------------------------------------------------------------

namespace {
struct WreckAtlas {
    UvRect planks, inner, rust, deck;
};

Canvas paintWreckTexture(WreckAtlas& atlas) {
    Canvas canvas(256, 256, {80, 70, 60});
    paintPlanks(canvas, 0, 0, 128, 256, {112, 100, 82}, 14, true, 51);
    // Weed and slime over the lower planks.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 128; ++x) {
            const float weed = valueNoise(x / 9.0f, y / 9.0f, 52);
            if (weed > 0.55f) canvas.set(x, y, mixColour(canvas.at(x, y), {60, 86, 52}, (weed - 0.55f) * 1.8f));
        }
    paintPlanks(canvas, 128, 0, 256, 128, {92, 80, 64}, 10, false, 53);
    for (int y = 128; y < 192; ++y)
        for (int x = 128; x < 256; ++x) {
            const float n = tileFractal(x / 12.0f, y / 12.0f, 1 << 10, 3, 54);
            canvas.set(x, y, mixColour({120, 56, 30}, {70, 40, 30}, n));
        }
    paintPlanks(canvas, 128, 192, 256, 256, {128, 112, 90}, 8, true, 55);
    atlas.planks = regionUv(canvas, 0, 0, 128, 256);
    atlas.inner = regionUv(canvas, 128, 0, 256, 128);
    atlas.rust = regionUv(canvas, 128, 128, 256, 192);
    atlas.deck = regionUv(canvas, 128, 192, 256, 256);
    return canvas;
}
}  // namespace

// An old wooden fishing boat, open to the sky, planks sprung along one side, ribs showing, the
// stump of its mast and a broken wheelhouse. 36 long, 11 wide.
BuiltModel buildWreck() {
    WreckAtlas atlas;
    Canvas texture = paintWreckTexture(atlas);
    AseModel model;
    model.name = "vrak";
    model.materials.push_back(modelMaterial("wreck", "wreck.bmp"));
    const float halfLength = 18.0f, beam = 5.5f;
    auto section = [&](float t, float shrink) {
        // t: -1 stern .. 1 bow
        const float w = (beam - shrink) * std::sqrt(std::max(0.02f, 1.0f - std::pow(std::fabs(t), 2.5f))) *
                        (t < 0 ? 0.92f : 1.0f);
        const float y = t * halfLength;
        const float sheer = 5.2f + 1.2f * t * t;
        const float keel = 0.0f + 1.5f * t * t * t * t + shrink;
        return HullSection{{{-w, y, sheer},
                            {-w * 0.8f, y, keel + 1.8f},
                            {0, y, keel},
                            {w * 0.8f, y, keel + 1.8f},
                            {w, y, sheer}},
                           (t + 1.0f) * 0.5f};
    };
    std::vector<HullSection> outer, inner;
    const int stations = 14;
    for (int i = 0; i <= stations; ++i) {
        const float t = -0.97f + 1.94f * i / stations;
        outer.push_back(section(t, 0.0f));
        inner.push_back(section(t, 0.35f));
    }
    // Sprung planks: leave a gap in the starboard upper strake amidships.
    auto gap = [](std::vector<HullSection>& sections) {
        for (size_t i = 6; i <= 8; ++i) sections[i].points[4].z -= 1.8f;
    };
    gap(outer);
    gap(inner);
    MeshObject hull;
    hull.name = "Hull";
    addLoft(hull, outer, {atlas.planks, atlas.planks, atlas.planks, atlas.planks}, {0, 0, 3.0f}, 1, false);
    addLoft(hull, inner, {atlas.inner, atlas.inner, atlas.inner, atlas.inner}, {0, 0, 3.0f}, 2, true);
    // Close the gunwale between the skins and both ends.
    for (size_t i = 0; i + 1 < outer.size(); ++i)
        for (int k : {0, 4}) {
            addQuadAway(hull, outer[i].points[k], outer[i + 1].points[k], inner[i + 1].points[k], inner[i].points[k],
                        atlas.deck, {0, outer[i].points[k].y, -10.0f});
        }
    for (size_t e : {size_t(0), outer.size() - 1}) {
        const HullSection& s = outer[e];
        const float away = e == 0 ? 1.0f : -1.0f;
        for (size_t k = 0; k + 1 < s.points.size(); ++k)
            addQuadAway(hull, s.points[k], s.points[k + 1], inner[e].points[k + 1], inner[e].points[k], atlas.deck,
                        P3{0, s.points[k].y + away * 5.0f, 3.0f});
    }
    model.objects.push_back(hull);

    MeshObject parts;
    parts.name = "Remains";
    // Ribs standing above the broken side.
    for (int i = 6; i <= 8; ++i) {
        const HullSection& s = inner[i];
        addBox(parts, (s.points[3] + P3{0.3f, 0, 0} + s.points[4] + P3{0, 0, 1.8f}) * 0.5f, {0.18f, 0, 0},
               {0, 0.18f, 0}, (s.points[4] + P3{0, 0, 1.8f} - s.points[3]) * 0.5f, atlas.inner, atlas.inner);
    }
    // Mast stump, leaning.
    addTube(parts, {0, 4.0f, 1.0f}, {0.8f, 5.2f, 11.0f}, 0.45f, 0.35f, 7, atlas.deck, &atlas.inner, 3);
    // Broken wheelhouse aft: three walls and a fallen roof plank.
    const float wy = -10.0f;
    addBlock(parts, {-3.0f, wy - 2.5f, 2.0f}, {-2.7f, wy + 2.5f, 7.5f}, atlas.inner, atlas.deck);
    addBlock(parts, {2.7f, wy - 2.5f, 2.0f}, {3.0f, wy + 2.5f, 6.0f}, atlas.inner, atlas.deck);
    addBlock(parts, {-3.0f, wy - 2.8f, 2.0f}, {3.0f, wy - 2.5f, 7.0f}, atlas.inner, atlas.deck);
    addBox(parts, {0.5f, wy + 0.5f, 7.0f}, {3.2f, 0, 0.8f}, {0, 2.8f, 0}, {-0.05f, 0, 0.2f}, atlas.deck, atlas.deck);
    // A rusty winch drum on the foredeck.
    addTube(parts, {-1.5f, 10.0f, 3.0f}, {1.5f, 10.0f, 3.0f}, 0.9f, 0.9f, 8, atlas.rust, &atlas.rust, 4);
    model.objects.push_back(parts);

    BuiltModel built{model, {}};
    built.textures.emplace_back("wreck.bmp", texture);
    return built;
}

// ---- Aircraft ---------------------------------------------------------------------------------

namespace {
Canvas paintAircraftTexture(UvRect& skin, UvRect& under, UvRect& canopy, UvRect& metal) {
    Canvas canvas(256, 256, {90, 100, 90});
    // Upper skin: blotched green-grey camouflage, dulled by the sea, with panel lines.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            const float blotch = tileFractal(x / 40.0f, y / 40.0f, 1 << 10, 3, 61);
            Colour c = blotch > 0.5f ? Colour{86, 100, 78} : Colour{118, 122, 104};
            if (x % 32 == 0 || y % 32 == 0) c = scaleColour(c, 0.78f);
            const float weed = valueNoise(x / 7.0f, y / 7.0f, 62);
            if (weed > 0.65f) c = mixColour(c, {70, 96, 60}, (weed - 0.65f) * 2.5f);
            canvas.set(x, y, c);
        }
    // Under side: pale blue-grey.
    for (int y = 128; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            Colour c = scaleColour({146, 160, 168}, 0.9f + 0.15f * valueNoise(x / 10.0f, y / 10.0f, 63));
            if (x % 32 == 0) c = scaleColour(c, 0.8f);
            canvas.set(x, y, c);
        }
    for (int y = 192; y < 256; ++y)
        for (int x = 0; x < 128; ++x) {
            const bool frame = (x % 16) < 2 || (y % 16) < 2;
            canvas.set(x, y, frame ? Colour{70, 74, 70} : Colour{60, 90, 100});
        }
    paintNoisy(canvas, 128, 192, 256, 256, {70, 66, 62}, 0.3f, 4.0f, 64);
    skin = regionUv(canvas, 0, 0, 256, 128);
    under = regionUv(canvas, 0, 128, 256, 192);
    canopy = regionUv(canvas, 0, 192, 128, 256);
    metal = regionUv(canvas, 128, 192, 256, 256);
    return canvas;
}
}  // namespace

// A tailless flying wing: swept leading edge, a saw-tooth trailing edge, a thick centre body with
// a bubble canopy and two jet intakes. Nose towards -y, 32 across.
BuiltModel buildAircraft() {
    UvRect skin, under, canopy, metal;
    Canvas texture = paintAircraftTexture(skin, under, canopy, metal);
    AseModel model;
    model.name = "ho_229";
    model.materials.push_back(modelMaterial("aircraft", "aircraft.bmp"));
    const float halfSpan = 16.0f;
    // Span stations from the port tip to the starboard tip.
    auto leading = [&](float s) { return -6.0f + 9.0f * std::fabs(s); };
    auto trailing = [&](float s) {
        const float a = std::fabs(s);
        // Saw-tooth: the trailing edge steps forward twice towards each tip.
        if (a < 0.2f) return 5.5f - 2.0f * a;
        if (a < 0.55f) return 6.2f - 1.0f * (a - 0.2f) / 0.35f;
        return 6.2f - 1.7f * (a - 0.55f) / 0.45f;
    };
    auto thickness = [&](float s) { return 0.35f + 1.9f * std::pow(1.0f - std::fabs(s), 2.2f); };
    std::vector<HullSection> rows;  // here each "section" runs round the wing's profile
    const int stations = 16;
    for (int i = 0; i <= stations; ++i) {
        const float s = -1.0f + 2.0f * i / stations;
        const float x = s * halfSpan;
        const float le = leading(s), te = trailing(s), th = thickness(s);
        const float droop = -0.6f * std::fabs(s);  // slight anhedral at the tips
        rows.push_back({{{x, le, droop},
                         {x, le + (te - le) * 0.3f, droop + th * 0.5f},
                         {x, te, droop + 0.05f},
                         {x, le + (te - le) * 0.3f, droop - th * 0.5f},
                         {x, le, droop}},
                        static_cast<float>(i) / stations});
    }
    MeshObject wing;
    wing.name = "Wing";
    // Loft across the span; the profile points are the "section" rows here, so wind away from the
    // wing's chord line.
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        for (size_t k = 0; k + 1 < rows[i].points.size(); ++k) {
            const UvRect band = k < 2 ? skin : under;
            const P3 p0 = rows[i].points[k], p1 = rows[i + 1].points[k], p2 = rows[i + 1].points[k + 1],
                     p3 = rows[i].points[k + 1];
            const float u0 = band.u0 + (band.u1 - band.u0) * rows[i].along;
            const float u1 = band.u0 + (band.u1 - band.u0) * rows[i + 1].along;
            const float vk0 = band.v0 + (band.v1 - band.v0) * ((k % 2) ? 1.0f : 0.0f);
            const float vk1 = band.v0 + (band.v1 - band.v0) * ((k % 2) ? 0.0f : 1.0f);
            const P3 mid = (p0 + p1 + p2 + p3) * 0.25f;
            const P3 chord{mid.x, (rows[i].points[0].y + rows[i].points[2].y) * 0.5f, rows[i].points[0].z};
            const int i0 = addVertex(wing, p0), i1 = addVertex(wing, p1), i2 = addVertex(wing, p2),
                      i3 = addVertex(wing, p3);
            const int t0 = addTexVertex(wing, u0, vk0), t1 = addTexVertex(wing, u1, vk0);
            const int t2 = addTexVertex(wing, u1, vk1), t3 = addTexVertex(wing, u0, vk1);
            addFaceAway(wing, i0, i1, i2, t0, t1, t2, 1, chord);
            addFaceAway(wing, i0, i2, i3, t0, t2, t3, 1, chord);
        }
    // Tip caps.
    for (size_t e : {size_t(0), rows.size() - 1}) {
        const HullSection& r = rows[e];
        const P3 inside{r.points[1].x * 0.9f, r.points[1].y, r.points[1].z};
        const int a = addVertex(wing, r.points[0]), b = addVertex(wing, r.points[1]), c = addVertex(wing, r.points[2]),
                  d = addVertex(wing, r.points[3]);
        const int ta = addTexVertex(wing, skin.u0, skin.v0), tb = addTexVertex(wing, skin.u0, skin.v1);
        addFaceAway(wing, a, b, c, ta, tb, tb, 0, inside);
        addFaceAway(wing, a, c, d, ta, tb, ta, 0, inside);
    }
    model.objects.push_back(wing);

    MeshObject body;
    body.name = "Canopy";
    addSpheroid(body, {0, -2.2f, 1.0f}, {1.0f, 2.4f, 1.0f}, 5, 8, canopy, 2);
    for (float x : {-2.6f, 2.6f}) {
        // Jet nacelles buried in the thick centre section: only their intakes, a bulge on top and
        // the exhausts at the trailing edge show.
        addTube(body, {x, -2.0f, 0.1f}, {x, 2.6f, 0.2f}, 0.55f, 0.5f, 8, skin, &metal, 3);
        addTube(body, {x, 2.6f, 0.2f}, {x, 5.8f, 0.2f}, 0.4f, 0.35f, 8, metal, &metal, 3);
    }
    model.objects.push_back(body);

    BuiltModel built{model, {}};
    built.textures.emplace_back("aircraft.bmp", texture);
    return built;
}
