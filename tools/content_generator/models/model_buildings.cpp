// Buildings and props: the beach bar, the lighthouse, the station buoy and the cargo crate.
#include <cmath>

#include "models/model_builders.h"
#include "models/model_mesh.h"

namespace {

// Block capitals, five columns by seven rows, for the bar's sign and the crate's stencil.
const char* glyphRows(char letter) {
    switch (letter) {
        case 'B': return "11110" "10001" "10001" "11110" "10001" "10001" "11110";
        case 'A': return "01110" "10001" "10001" "11111" "10001" "10001" "10001";
        case 'R': return "11110" "10001" "10001" "11110" "10100" "10010" "10001";
        case 'C': return "01111" "10000" "10000" "10000" "10000" "10000" "01111";
        case 'O': return "01110" "10001" "10001" "10001" "10001" "10001" "01110";
        case 'G': return "01111" "10000" "10000" "10011" "10001" "10001" "01110";
        case 'P': return "11110" "10001" "10001" "11110" "10000" "10000" "10000";
        default: return "00000" "00000" "00000" "00000" "00000" "00000" "00000";
    }
}

// Paints text with its top-left corner at (x, top) as a viewer sees the picture; rows run down,
// which is towards smaller texture rows.
void paintText(Canvas& canvas, const char* text, int x, int top, int cell, Colour ink) {
    for (int i = 0; text[i]; ++i) {
        const char* rows = glyphRows(text[i]);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (rows[r * 5 + c] == '1')
                    canvas.fillRect(x + (i * 6 + c) * cell, top - (r + 1) * cell, x + (i * 6 + c + 1) * cell,
                                    top - r * cell, ink);
    }
}

}  // namespace

// ---- Beach bar --------------------------------------------------------------------------------

// A wooden hut on a raised deck with a thatched roof, a serving hatch with a counter towards -y,
// steps, stools and a painted sign. Placed two units into the ground, so the stilts stand in it.
BuiltModel buildBar() {
    Canvas canvas(256, 256, {200, 180, 140});
    // Thatch: streaks of straw running down the roof (along v).
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float streak = valueNoise(x * 0.9f, y / 16.0f, 71);
            const float tuft = valueNoise(x / 5.0f, y / 5.0f, 72);
            Colour c = mixColour({150, 118, 62}, {214, 186, 120}, streak * 0.7f + tuft * 0.3f);
            if ((y % 21) < 2) c = scaleColour(c, 0.7f);
            canvas.set(x, y, c);
        }
    paintPlanks(canvas, 128, 0, 256, 128, {120, 180, 196}, 10, false, 73);  // painted wall boards
    paintPlanks(canvas, 0, 128, 128, 256, {170, 130, 88}, 16, true, 74);    // deck
    paintNoisy(canvas, 128, 128, 192, 192, {110, 80, 54}, 0.2f, 3.0f, 75);  // posts
    // Sign board: white letters on a red board with a border.
    canvas.fillRect(192, 128, 256, 192, {250, 246, 236});
    canvas.fillRect(194, 130, 254, 190, {176, 40, 36});
    paintText(canvas, "BAR", 198, 178, 3, {250, 240, 210});
    paintNoisy(canvas, 128, 192, 256, 256, {206, 190, 150}, 0.15f, 3.0f, 76);  // counter top
    const UvRect thatch = regionUv(canvas, 0, 0, 128, 128), wall = regionUv(canvas, 128, 0, 256, 128);
    const UvRect deck = regionUv(canvas, 0, 128, 128, 256), post = regionUv(canvas, 128, 128, 192, 192);
    const UvRect sign = regionUv(canvas, 192, 128, 256, 192), counter = regionUv(canvas, 128, 192, 256, 256);

    AseModel model;
    model.name = "bar";
    model.materials.push_back(modelMaterial("bar", "bar.bmp"));
    MeshObject base;
    base.name = "Deck";
    const float deckZ = 4.0f;
    addBlock(base, {-13, -11, deckZ - 0.5f}, {13, 9, deckZ}, post, deck);
    for (float x : {-12.0f, 0.0f, 12.0f})
        for (float y : {-10.0f, 8.0f}) addBlock(base, {x - 0.5f, y - 0.5f, 0}, {x + 0.5f, y + 0.5f, deckZ - 0.5f}, post, post);
    for (int i = 0; i < 3; ++i)  // steps up from the beach at the front
        addBlock(base, {-3.0f, -11.0f - 1.2f * (i + 1), 0}, {3.0f, -11.0f - 1.2f * i, deckZ - 0.5f - 1.2f * i}, post, deck);
    model.objects.push_back(base);

    MeshObject hut;
    hut.name = "Hut";
    const float wallTop = 13.0f, x0 = -9, x1 = 9, y0 = -5, y1 = 7, t = 0.4f;
    addBlock(hut, {x0, y1 - t, deckZ}, {x1, y1, wallTop}, wall, wall);          // back
    addBlock(hut, {x0, y0, deckZ}, {x0 + t, y1, wallTop}, wall, wall);          // left
    addBlock(hut, {x1 - t, y0, deckZ}, {x1, y1, wallTop}, wall, wall);          // right
    addBlock(hut, {x0, y0, deckZ}, {x1, y0 + t, deckZ + 4.0f}, wall, wall);     // below the hatch
    addBlock(hut, {x0, y0, wallTop - 2.0f}, {x1, y0 + t, wallTop}, wall, wall); // above the hatch
    for (float x : {-3.0f, 3.0f}) addBlock(hut, {x - 0.3f, y0, deckZ + 4.0f}, {x + 0.3f, y0 + t, wallTop - 2.0f}, post, post);
    addBlock(hut, {x0 - 0.5f, y0 - 1.6f, deckZ + 4.0f}, {x1 + 0.5f, y0 + 0.6f, deckZ + 4.4f}, post, counter);
    // Stools in front of the counter.
    for (float x : {-6.0f, -2.0f, 2.0f, 6.0f}) {
        addTube(hut, {x, y0 - 3.0f, deckZ}, {x, y0 - 3.0f, deckZ + 2.6f}, 0.2f, 0.2f, 5, post, nullptr, 1);
        addTube(hut, {x, y0 - 3.0f, deckZ + 2.6f}, {x, y0 - 3.0f, deckZ + 2.9f}, 0.8f, 0.8f, 8, counter, &counter, 0);
    }
    model.objects.push_back(hut);

    MeshObject roof;
    roof.name = "Roof";
    // A hipped roof: four thatched slopes from the eaves up to a short ridge.
    const P3 e0{-11.5f, -7.5f, wallTop}, e1{11.5f, -7.5f, wallTop}, e2{11.5f, 9.5f, wallTop}, e3{-11.5f, 9.5f, wallTop};
    const P3 r0{-4.0f, 1.0f, 20.0f}, r1{4.0f, 1.0f, 20.0f};
    const P3 inside{0, 1.0f, wallTop};
    addQuadAway(roof, e0, e1, r1, r0, thatch, inside);
    addQuadAway(roof, e2, e3, r0, r1, thatch, inside);
    addQuadAway(roof, e1, e2, r1, r1 + P3{0, 0.001f, 0}, thatch, inside);
    addQuadAway(roof, e3, e0, r0, r0 + P3{0, -0.001f, 0}, thatch, inside);
    // The underside of the eaves, seen from the deck.
    addQuadAway(roof, e0, e1, e2, e3, deck, {0, 1.0f, wallTop + 5.0f});
    // Sign on two posts above the front slope.
    addBox(roof, {0, -7.0f, wallTop + 3.2f}, {4.5f, 0, 0}, {0, 0.15f, 0}, {0, 0, 1.6f}, sign, post);
    model.objects.push_back(roof);

    BuiltModel built{model, {}};
    built.textures.emplace_back("bar.bmp", canvas);
    return built;
}

// ---- Lighthouse -------------------------------------------------------------------------------

// A tapering round tower in red and white bands on a stone plinth, with a gallery, a glazed lantern
// and a red cap. Placed twenty units (at scale 3) into its islet, so the plinth rises out of it.
BuiltModel buildLighthouse() {
    Canvas canvas(256, 256, {240, 240, 240});
    // Tower: v runs up the tower; three red bands on white.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 128; ++x) {
            const float v = y / 255.0f;
            const int band = static_cast<int>(v * 6.0f);
            Colour c = band % 2 == 1 ? Colour{196, 36, 30} : Colour{244, 242, 236};
            c = scaleColour(c, 0.9f + 0.1f * valueNoise(x / 6.0f, y / 6.0f, 81));
            if (v < 0.05f) c = scaleColour(c, 0.8f);  // weathering at the foot
            canvas.set(x, y, c);
        }
    paintStone(canvas, 128, 0, 256, 128, {150, 146, 136}, 82);
    // Lantern glass: warm light behind glazing bars.
    for (int y = 128; y < 192; ++y)
        for (int x = 128; x < 192; ++x) {
            const bool bar = (x - 128) % 16 < 2 || (y - 128) % 32 < 2;
            canvas.set(x, y, bar ? Colour{40, 40, 40} : Colour{255, 236, 150});
        }
    paintNoisy(canvas, 192, 128, 256, 192, {176, 34, 30}, 0.15f, 3.0f, 83);  // cap
    paintNoisy(canvas, 128, 192, 192, 256, {44, 46, 50}, 0.1f, 2.0f, 84);    // iron
    paintPlanks(canvas, 192, 192, 256, 256, {96, 66, 44}, 5, false, 85);     // door
    const UvRect tower = regionUv(canvas, 0, 0, 128, 256), stone = regionUv(canvas, 128, 0, 256, 128);
    const UvRect glass = regionUv(canvas, 128, 128, 192, 192), cap = regionUv(canvas, 192, 128, 256, 192);
    const UvRect iron = regionUv(canvas, 128, 192, 192, 256), door = regionUv(canvas, 192, 192, 256, 256);

    AseModel model;
    model.name = "majak";
    model.materials.push_back(modelMaterial("lighthouse", "lighthouse.bmp"));
    MeshObject body;
    body.name = "Tower";
    addTube(body, {0, 0, 0}, {0, 0, 9.0f}, 9.0f, 8.0f, 10, stone, &stone, 1, 18.0f);
    addTube(body, {0, 0, 9.0f}, {0, 0, 38.0f}, 5.5f, 3.8f, 14, tower, &iron, 2);
    // Door and windows up the tower, facing -y.
    addBox(body, {0, -5.6f, 11.8f}, {1.1f, 0, 0}, {0, 0.3f, 0}, {0, 0, 1.8f}, door, door);
    for (float z : {18.0f, 26.0f, 33.0f}) {
        const float r = 5.5f + (3.8f - 5.5f) * (z - 9.0f) / 29.0f;
        addBox(body, {0, -r, z}, {0.6f, 0, 0}, {0, 0.25f, 0}, {0, 0, 0.9f}, iron, iron);
    }
    model.objects.push_back(body);

    MeshObject top;
    top.name = "Lantern";
    addTube(top, {0, 0, 38.0f}, {0, 0, 38.7f}, 5.4f, 5.4f, 14, iron, &iron, 0);  // gallery floor
    // Gallery railing: posts and a top rail.
    for (int i = 0; i < 12; ++i) {
        const float a = 6.2831853f * i / 12;
        const P3 p{5.0f * std::cos(a), 5.0f * std::sin(a), 38.7f};
        addTube(top, p, p + P3{0, 0, 1.5f}, 0.09f, 0.09f, 4, iron, nullptr, 3);
    }
    for (int i = 0; i < 12; ++i) {
        const float a = 6.2831853f * i / 12, b = 6.2831853f * (i + 1) / 12;
        addTube(top, {5.0f * std::cos(a), 5.0f * std::sin(a), 40.2f}, {5.0f * std::cos(b), 5.0f * std::sin(b), 40.2f},
                0.1f, 0.1f, 4, iron, nullptr, 4);
    }
    addTube(top, {0, 0, 38.7f}, {0, 0, 43.0f}, 3.0f, 3.0f, 8, glass, nullptr, 0, 22.5f);
    addTube(top, {0, 0, 43.0f}, {0, 0, 43.5f}, 3.5f, 3.5f, 8, iron, &iron, 0, 22.5f);
    addTube(top, {0, 0, 43.5f}, {0, 0, 46.5f}, 3.5f, 0.3f, 8, cap, nullptr, 5, 22.5f);
    addSpheroid(top, {0, 0, 47.0f}, {0.5f, 0.5f, 0.5f}, 4, 6, iron, 6);
    model.objects.push_back(top);

    BuiltModel built{model, {}};
    built.textures.emplace_back("lighthouse.bmp", canvas);
    return built;
}

// ---- Station buoy -----------------------------------------------------------------------------

// A bright float with a white band, a three-legged cage and a ball top mark, so a station in open
// water is seen from afar. It floats at the water line (the file's z = 0).
BuiltModel buildBuoy() {
    Canvas canvas(128, 128, {240, 90, 30});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            const float v = y / 63.0f;
            Colour c = (v > 0.55f && v < 0.78f) ? Colour{250, 250, 246} : Colour{250, 96, 28};
            if (v < 0.22f) c = mixColour(Colour{70, 80, 60}, c, v / 0.22f);  // weed at the water line
            canvas.set(x, y, scaleColour(c, 0.92f + 0.08f * valueNoise(x / 4.0f, y / 4.0f, 91)));
        }
    paintNoisy(canvas, 0, 64, 64, 128, {250, 210, 40}, 0.1f, 3.0f, 92);  // top mark
    paintNoisy(canvas, 64, 64, 128, 128, {60, 62, 66}, 0.15f, 2.0f, 93); // iron
    const UvRect body = regionUv(canvas, 0, 0, 128, 64), mark = regionUv(canvas, 0, 64, 64, 128);
    const UvRect iron = regionUv(canvas, 64, 64, 128, 128);

    AseModel model;
    model.name = "bojka";
    model.materials.push_back(modelMaterial("buoy", "buoy.bmp"));
    MeshObject buoy;
    buoy.name = "Buoy";
    addTube(buoy, {0, 0, -2.5f}, {0, 0, 1.8f}, 2.4f, 3.0f, 12, body, &iron, 1);
    addTube(buoy, {0, 0, 1.8f}, {0, 0, 2.6f}, 3.0f, 1.6f, 12, iron, nullptr, 2);
    for (int i = 0; i < 3; ++i) {
        const float a = 6.2831853f * i / 3;
        addTube(buoy, {1.5f * std::cos(a), 1.5f * std::sin(a), 2.5f}, {0.4f * std::cos(a), 0.4f * std::sin(a), 7.5f},
                0.15f, 0.12f, 4, iron, nullptr, 3);
    }
    addTube(buoy, {0, 0, 7.3f}, {0, 0, 7.8f}, 0.9f, 0.9f, 8, iron, &iron, 0);
    addSpheroid(buoy, {0, 0, 9.0f}, {1.3f, 1.3f, 1.3f}, 6, 10, mark, 4);
    model.objects.push_back(buoy);

    BuiltModel built{model, {}};
    built.textures.emplace_back("buoy.bmp", canvas);
    return built;
}

// ---- Crate ------------------------------------------------------------------------------------

// A planked cargo crate with a diagonal brace and a stencil on every face, framed by battens along
// its edges; 8 units high, standing on its base at the file's z = 0.
BuiltModel buildCrate() {
    Canvas canvas(128, 128, {180, 140, 90});
    paintPlanks(canvas, 0, 0, 96, 96, {188, 148, 96}, 6, true, 101);
    // Diagonal brace across the face.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            if (std::abs(x - y) < 7) canvas.set(x, y, scaleColour({160, 122, 78}, 0.9f + 0.1f * hashUnit(x, y, 102)));
    paintText(canvas, "CARGO", 18, 40, 2, {60, 40, 30});
    paintPlanks(canvas, 96, 0, 128, 128, {140, 104, 66}, 2, false, 103);  // battens
    paintPlanks(canvas, 0, 96, 96, 128, {176, 138, 90}, 3, true, 104);
    const UvRect face = regionUv(canvas, 0, 0, 96, 96), batten = regionUv(canvas, 96, 0, 128, 128);

    AseModel model;
    model.name = "bedna";
    model.materials.push_back(modelMaterial("crate", "crate.bmp"));
    MeshObject crate;
    crate.name = "Crate";
    const float h = 4.0f;
    addBlock(crate, {-h, -h, 0}, {h, h, 2 * h}, face, face);
    const float b = 0.45f, o = 0.15f;
    // Battens round the four vertical edges and the top and bottom rims.
    for (float x : {-h - o, h + o - b})
        for (float y : {-h - o, h + o - b}) addBlock(crate, {x, y, 0}, {x + b, y + b, 2 * h}, batten, batten);
    for (float z : {0.0f, 2 * h - b}) {
        addBlock(crate, {-h - o, -h - o, z}, {h + o, -h - o + b, z + b}, batten, batten);
        addBlock(crate, {-h - o, h + o - b, z}, {h + o, h + o, z + b}, batten, batten);
        addBlock(crate, {-h - o, -h - o, z}, {-h - o + b, h + o, z + b}, batten, batten);
        addBlock(crate, {h + o - b, -h - o, z}, {h + o, h + o, z + b}, batten, batten);
    }
    model.objects.push_back(crate);

    BuiltModel built{model, {}};
    built.textures.emplace_back("crate.bmp", canvas);
    return built;
}
