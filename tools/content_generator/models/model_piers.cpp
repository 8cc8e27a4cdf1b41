// Piers: plank decks on rows of piles. Each deck covers exactly the rectangle in which the boat
// collides with that pier at the scale the game loads it, so what the player hits is what he sees.
#include <cmath>

#include "models/model_builders.h"
#include "models/model_mesh.h"
#include "physics/pier_collision.h"

namespace {

// The shared pier texture: deck planks on the left half, piles, beams and iron on the right.
struct PierAtlas {
    UvRect deck, pile, beam, iron, ladder;
};

Canvas paintPierTexture(PierAtlas& atlas) {
    Canvas canvas(256, 256, {120, 90, 60});
    const Colour wood{178, 142, 98};
    paintPlanks(canvas, 0, 0, 128, 256, wood, 40, true, 11);
    // Piles: dark wet wood with a band of weed and barnacles at the bottom (v = 0).
    for (int y = 0; y < 256; ++y)
        for (int x = 128; x < 192; ++x) {
            const float grain = valueNoise(x / 2.5f, y / 30.0f, 21);
            Colour c = scaleColour({118, 92, 66}, 0.75f + 0.35f * grain);
            const float wet = std::min(1.0f, std::max(0.0f, (150.0f - y + 20.0f * valueNoise(x / 6.0f, 0, 22)) / 60.0f));
            c = mixColour(c, scaleColour({62, 78, 48}, 0.8f + 0.4f * hashUnit(x, y, 23)), wet);
            canvas.set(x, y, c);
        }
    paintPlanks(canvas, 192, 0, 256, 128, {150, 116, 80}, 3, true, 31);
    paintNoisy(canvas, 192, 128, 256, 192, {58, 58, 62}, 0.25f, 6.0f, 41);
    // A rust-red band on the iron region for the bollards' tops.
    for (int y = 176; y < 192; ++y)
        for (int x = 192; x < 256; ++x) canvas.set(x, y, scaleColour({150, 60, 40}, 0.8f + 0.3f * hashUnit(x, y, 42)));
    paintNoisy(canvas, 192, 192, 256, 256, {170, 170, 165}, 0.2f, 4.0f, 43);
    atlas.deck = regionUv(canvas, 0, 0, 128, 256);
    atlas.pile = regionUv(canvas, 128, 0, 192, 256);
    atlas.beam = regionUv(canvas, 192, 0, 256, 128);
    atlas.iron = regionUv(canvas, 192, 128, 256, 192);
    atlas.ladder = regionUv(canvas, 192, 192, 256, 256);
    return canvas;
}

struct PierShape {
    float xMin, xMax, yMin, yMax;  // the deck, in file units: exactly the collision rectangle
    float deckTop, deckThickness;
    float pileBottom, pileRadius;
    int pileRows;                  // across the pier
    float pileSpacing;             // along the pier
    int deckSegments;              // the plank texture repeats once per segment
    bool ladderAtLowEnd;           // a ladder down to the water at the y = yMin end
};

AseModel pierModel(const std::string& name, const PierShape& s, const PierAtlas& atlas) {
    AseModel model;
    model.name = name;
    model.materials.push_back(modelMaterial("pier", "pier.bmp"));

    MeshObject deck;
    deck.name = "Deck";
    const float segment = (s.yMax - s.yMin) / s.deckSegments;
    for (int i = 0; i < s.deckSegments; ++i)
        addBlock(deck, {s.xMin, s.yMin + segment * i, s.deckTop - s.deckThickness},
                 {s.xMax, s.yMin + segment * (i + 1), s.deckTop}, atlas.beam, atlas.deck);
    // Kerbs along both edges keep the deck from looking like a flat sheet.
    const float kerb = s.deckThickness * 0.8f;
    addBlock(deck, {s.xMin, s.yMin, s.deckTop}, {s.xMin + kerb, s.yMax, s.deckTop + kerb}, atlas.beam, atlas.beam);
    addBlock(deck, {s.xMax - kerb, s.yMin, s.deckTop}, {s.xMax, s.yMax, s.deckTop + kerb}, atlas.beam, atlas.beam);
    model.objects.push_back(deck);

    MeshObject frame;
    frame.name = "Piles";
    const float inset = s.pileRadius * 1.6f;
    const int along = static_cast<int>(std::floor((s.yMax - s.yMin - 2 * inset) / s.pileSpacing + 0.5f));
    const float stepY = (s.yMax - s.yMin - 2 * inset) / along;
    const float stepX = (s.xMax - s.xMin - 2 * inset) / (s.pileRows - 1);
    const float beamHeight = s.deckThickness * 1.5f;
    for (int j = 0; j <= along; ++j) {
        const float y = s.yMin + inset + stepY * j;
        for (int i = 0; i < s.pileRows; ++i) {
            const float x = s.xMin + inset + stepX * i;
            addTube(frame, {x, y, s.pileBottom}, {x, y, s.deckTop - s.deckThickness}, s.pileRadius * 1.1f,
                    s.pileRadius, 6, atlas.pile, nullptr, 1, 30.0f * (i + j));
        }
        // A cross beam under the deck over each row of piles.
        addBlock(frame, {s.xMin + inset * 0.5f, y - s.pileRadius, s.deckTop - s.deckThickness - beamHeight},
                 {s.xMax - inset * 0.5f, y + s.pileRadius, s.deckTop - s.deckThickness}, atlas.beam, atlas.beam);
    }
    // Bracing between the outer piles, a little above the water line.
    const float braceZ = (s.deckTop - s.deckThickness) * 0.35f + s.pileBottom * 0.0f;
    for (int i = 0; i < s.pileRows; i += s.pileRows - 1) {
        const float x = s.xMin + inset + stepX * i;
        addBlock(frame, {x - s.pileRadius * 0.5f, s.yMin + inset, braceZ},
                 {x + s.pileRadius * 0.5f, s.yMax - inset, braceZ + beamHeight}, atlas.beam, atlas.beam);
    }
    model.objects.push_back(frame);

    MeshObject fittings;
    fittings.name = "Bollards";
    const float bollardRadius = (s.xMax - s.xMin) * 0.035f;
    const float bollardHeight = bollardRadius * 2.4f;
    const int bollards = std::max(2, static_cast<int>((s.yMax - s.yMin) / ((s.xMax - s.xMin) * 1.6f)));
    for (int j = 0; j < bollards; ++j) {
        const float y = s.yMin + (s.yMax - s.yMin) * (j + 0.5f) / bollards;
        for (float x : {s.xMin + kerb + bollardRadius * 1.6f, s.xMax - kerb - bollardRadius * 1.6f}) {
            addTube(fittings, {x, y, s.deckTop}, {x, y, s.deckTop + bollardHeight}, bollardRadius,
                    bollardRadius * 0.85f, 8, atlas.iron, &atlas.iron, 2);
            addTube(fittings, {x, y, s.deckTop + bollardHeight}, {x, y, s.deckTop + bollardHeight * 1.15f},
                    bollardRadius * 1.3f, bollardRadius * 1.3f, 8, atlas.iron, &atlas.iron, 0);
        }
    }
    if (s.ladderAtLowEnd) {
        // Two rails and rungs hanging from the deck edge at the seaward end.
        const float x0 = (s.xMin + s.xMax) * 0.5f - (s.xMax - s.xMin) * 0.08f;
        const float x1 = (s.xMin + s.xMax) * 0.5f + (s.xMax - s.xMin) * 0.08f;
        const float y = s.yMin + 0.15f;
        const float r = s.pileRadius * 0.25f;
        const float bottom = s.pileBottom * 0.1f;
        for (float x : {x0, x1}) addTube(fittings, {x, y, bottom}, {x, y, s.deckTop + r * 6.0f}, r, r, 4, atlas.ladder, nullptr, 3);
        for (float z = bottom + 1.0f; z < s.deckTop; z += (s.deckTop - bottom) / 9.0f)
            addBlock(fittings, {x0, y - r, z - r}, {x1, y + r, z + r}, atlas.ladder, atlas.ladder);
    }
    model.objects.push_back(fittings);
    return model;
}

}  // namespace

// The short pier, loaded at scale 2 and placed at height -10: its deck, 2.5 units above the water
// in the game, covers x -23.0318 .. -5.38001 and z -29.884 .. 26.9925 around the placement.
BuiltModel buildPier() {
    PierAtlas atlas;
    Canvas texture = paintPierTexture(atlas);
    PierShape shape;
    // The deck fills the game's collision rectangle for this pier once the startup doubles it.
    const FootprintKind& footprint = footprintKinds[0];
    shape.xMin = footprint.uMin / 2;
    shape.xMax = footprint.uMax / 2;
    shape.yMin = footprint.vMin / 2;
    shape.yMax = footprint.vMax / 2;
    shape.deckTop = 6.25f;
    shape.deckThickness = 0.3f;
    shape.pileBottom = -8.0f;
    shape.pileRadius = 0.3f;
    shape.pileRows = 2;
    shape.pileSpacing = 3.6f;
    shape.deckSegments = 2;
    shape.ladderAtLowEnd = false;
    BuiltModel built{pierModel("molo", shape, atlas), {}};
    built.textures.emplace_back("pier.bmp", texture);
    return built;
}

// The long pier, loaded at scale 1 and placed at height -18: its deck, at the same 2.5 units above
// the water as the short pier's, covers x -10.294 .. 9.706 and z -56.3741 .. 43.6259. Its y = -56
// end is the one that reaches out to sea at every station, so the ladder hangs there.
BuiltModel buildLongPier() {
    PierAtlas atlas;
    Canvas texture = paintPierTexture(atlas);
    PierShape shape;
    const FootprintKind& footprint = footprintKinds[2];
    shape.xMin = footprint.uMin;
    shape.xMax = footprint.uMax;
    shape.yMin = footprint.vMin;
    shape.yMax = footprint.vMax;
    shape.deckTop = 20.5f;
    shape.deckThickness = 0.6f;
    shape.pileBottom = -14.0f;
    shape.pileRadius = 0.6f;
    shape.pileRows = 3;
    shape.pileSpacing = 10.0f;
    shape.deckSegments = 4;
    shape.ladderAtLowEnd = true;
    BuiltModel built{pierModel("molo2", shape, atlas), {}};
    built.textures.emplace_back("pier.bmp", texture);
    return built;
}
