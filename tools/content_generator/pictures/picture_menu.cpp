// Content generator, menu pictures: the menu background, the cursor and the loading screen.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "island/island_heights.h"
#include "pictures/picture_parts.h"
#include "pictures/picture_sets.h"
#include "resources/font_sizes.h"

namespace {

constexpr float degree = 0.017453292f;
constexpr int screenWidth = 800, screenHeight = 600;

// A text the menu prints in black over its background, at its baseline start.
struct MenuText {
    const char* text;  // Windows-1250, as the game holds it
    int x, baseline;
};

// A light panel behind a group of menu texts: it covers every text of the group in both
// languages and the buttons' hot rectangles, with a margin.
struct PanelGroup {
    std::vector<MenuText> texts;
    std::vector<int> hotRectangles;  // left, top, right, bottom, ...
};

const PanelGroup buttonColumn = {
    {{"Pokra\xE8ovat", 550, 310}, {"Continue", 550, 310}, {"Nov\xE1 hra", 550, 340}, {"New game", 550, 340},
     {"Nahr\xE1t hru", 550, 370}, {"Load game", 550, 370}, {"Nastaven\xED", 550, 400}, {"Options", 550, 400},
     {"Auto\xF8i", 550, 430}, {"Credits", 550, 430}, {"Konec", 550, 460}, {"Quit", 550, 460}},
    {550, 292, 700, 460},
};

// The new-game warning with Yes and No, the quit question and the options' Language and
// Reflection buttons share the middle of the screen.
const PanelGroup dialog = {
    {{"Pokud za\xE8nete hr\xE1t od za\xE8\xE1tku,", 150, 180}, {"p\xF8ijdete o ulo\x9E" "enou pozici !", 150, 205},
     {"Save game will lost,", 170, 180}, {"if you start play new game !", 170, 205},
     {"Opravdu konec ?", 250, 200}, {"Really quit ?", 250, 200},
     {"Ano", 250, 250}, {"Yes", 250, 250}, {"Ne", 400, 250}, {"No", 400, 250},
     {"\xC8" "esky", 150, 170}, {"English", 150, 170}, {"Odrazy na vod\xEC", 150, 210}, {"Reflection", 150, 210}},
    {250, 232, 550, 250, 150, 152, 300, 210},
};

// The red failure text, printed under the background, must be read through the window.
const MenuText failureTexts[] = {{"Mise nespln\xECna", 300, 300}, {"Mission failed", 300, 300}};

const PanelGroup backButton = {{{"Zp\xECt", 450, 500}, {"Back", 450, 500}}, {450, 482, 600, 500}};

struct Box {
    float x0, y0, x1, y1;
};

Box panelBox(const PanelGroup& group) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const MenuText& t : group.texts) {
        const TextExtent e = measureGameText(t.text, largeFontSize);
        box.x0 = std::min(box.x0, t.x + e.left);
        box.x1 = std::max(box.x1, t.x + e.right);
        box.y0 = std::min(box.y0, t.baseline + e.top);
        box.y1 = std::max(box.y1, t.baseline + e.bottom);
    }
    for (std::size_t i = 0; i + 3 < group.hotRectangles.size(); i += 4) {
        box.x0 = std::min(box.x0, float(group.hotRectangles[i]));
        box.y0 = std::min(box.y0, float(group.hotRectangles[i + 1]));
        box.x1 = std::max(box.x1, float(group.hotRectangles[i + 2]));
        box.y1 = std::max(box.y1, float(group.hotRectangles[i + 3]));
    }
    // The card's rim, pin-line and inner shade take about 8 pixels; the rest is clear ground.
    constexpr float marginX = 16, marginY = 12;
    return {std::floor(box.x0 - marginX), std::floor(box.y0 - marginY), std::ceil(box.x1 + marginX), std::ceil(box.y1 + marginY)};
}

// A faint chart rose with its rhumb lines on the middle card, which is empty in the main menu;
// it stays light enough for the black texts printed over it.
void paintChartWatermark(Canvas& c, const Box& card) {
    const float cx = card.x1 - 78, cy = (card.y0 + card.y1) * 0.5f;
    const Field inside = boxField(card.x0 + 8, card.y0 + 8, card.x1 - 8, card.y1 - 8, 6);
    Field lines = segmentField(cx - 600, cy, cx + 600, cy, 0.45f);
    for (int i = 1; i < 16; ++i) {
        const float a = i * 22.5f * degree;
        lines = unionField(lines, segmentField(cx - 600 * std::cos(a), cy - 600 * std::sin(a), cx + 600 * std::cos(a),
                                               cy + 600 * std::sin(a), 0.45f));
    }
    tintMask(c, maskOfField(c.width, c.height, intersectField(lines, inside)), flatPaint(palette::brass), 0.22f);
    const Field rose = unionField(unionField(starField(cx, cy, 4, 44, 8), starField(cx, cy, 4, 28, 6, 45)),
                                  ringField(cx, cy, 34, 1.0f));
    tintMask(c, maskOfField(c.width, c.height, intersectField(rose, inside)), flatPaint(palette::sandDark), 0.3f);
}

// The middle card, empty in the main menu, is a chart of the bay pinned behind the menu: the
// middle of the map across its width, north up, land in a pale tint inside a slate coast line,
// and a dashed course across the water. Everything on it stays light, for the black texts the
// dialogs and the options print over it.
void paintChartOfTheBay(Canvas& c, const Box& card) {
    const IslandHeights& island = theIsland();
    const float inset = 9;
    const float x0 = card.x0 + inset, y0 = card.y0 + inset, x1 = card.x1 - inset, y1 = card.y1 - inset;
    const float unitsPerPixel = islandMapSize / (x1 - x0);
    const float zTop = islandMapSize / 2 - (y1 - y0) / 2 * unitsPerPixel;
    const auto landAt = [&](int px, int py) {
        return island.surfaceHeight((px + 0.5f - x0) * unitsPerPixel, zTop + (py + 0.5f - y0) * unitsPerPixel) > 0;
    };
    const Colour landTint{214, 214, 168}, coast{150, 162, 176};
    for (int py = int(y0); py < int(y1); ++py)
        for (int px = int(x0); px < int(x1); ++px) {
            const int row = canvasRow(c, py);
            if (!c.isSolid(px, row)) continue;
            const bool land = landAt(px, py);
            const bool edge = land != landAt(px + 1, py) || land != landAt(px, py + 1) || land != landAt(px - 1, py) ||
                              land != landAt(px, py - 1);
            if (edge)
                c.set(px, row, mixColour(c.at(px, row), coast, 0.8f));
            else if (land)
                c.set(px, row, mixColour(c.at(px, row), landTint, 0.45f));
        }
    // A course from the home pier round the middle island, dashed as a chart's pencil line.
    const float course[][2] = {{6420, 3272}, {5600, 3600}, {5100, 3161}, {3300, 3600}, {2000, 4300}};
    const auto onCard = [&](float x, float z, float& px, float& py) {
        px = x0 + x / unitsPerPixel;
        py = y0 + (z - zTop) / unitsPerPixel;
    };
    Mask dashes(c.width, c.height);
    for (std::size_t i = 0; i + 1 < std::size(course); ++i) {
        float ax, ay, bx, by;
        onCard(course[i][0], course[i][1], ax, ay);
        onCard(course[i + 1][0], course[i + 1][1], bx, by);
        const float length = std::hypot(bx - ax, by - ay);
        for (float s = 0; s + 4 < length; s += 9) {
            const float t0 = s / length, t1 = (s + 4) / length;
            const float px0 = ax + (bx - ax) * t0, py0 = ay + (by - ay) * t0;
            const float px1 = ax + (bx - ax) * t1, py1 = ay + (by - ay) * t1;
            addToMask(dashes, segmentField(px0, py0, px1, py1, 0.6f), std::min(px0, px1), std::min(py0, py1),
                      std::max(px0, px1), std::max(py0, py1));
        }
    }
    tintMask(c, dashes, flatPaint(Colour{214, 164, 156}), 0.8f);
}

// The Back card, empty in the main menu, is a shipping tag tied to the foot of the button
// column's card: an eyelet at its right end, through which the bay shows, a string up under the
// column's card and the firm's stamp. Back's caption stands at its left end, clear of all three.
void paintTagFittings(Canvas& c, const Box& tag, const Box& column) {
    const float ex = tag.x1 - 15, ey = (tag.y0 + tag.y1) * 0.5f;
    fillShape(c, segmentField(ex, ey - 4, ex + 9, column.y1 + 6, 1.1f), flatPaint(palette::sandDark));
    fillShape(c, circleField(ex, ey, 6.5f), brassPaint(ex, ey));
    cutShape(c, circleField(ex, ey, 3.2f));
    const float sx = tag.x1 - 58, sy = ey;
    const Mask stamp = maskOfField(c.width, c.height, ringField(sx, sy, 17, 0.9f));
    tintMask(c, stamp, flatPaint(Colour{214, 120, 110}), 0.55f);
    Mask letters(c.width, c.height);
    drawLetteringCentred(letters, "VARNOK", sx, sy + 3, Lettering{8, 0.2f, 0.2f});
    tintMask(c, letters, flatPaint(Colour{214, 120, 110}), 0.6f);
}

// The button column's card is ruled as a page of the firm's order book, one pale blue line under
// each caption's row, so with the buttons hidden behind a dialog it is a blank page, not an
// empty box. The rules stay light enough for the black captions' descenders that touch them.
void paintOrderBookRules(Canvas& c, const Box& card) {
    Mask rules(c.width, c.height);
    for (const MenuText& t : buttonColumn.texts) {
        const float y = t.baseline + 7.5f;
        addToMask(rules, segmentField(card.x0 + 10, y, card.x1 - 10, y, 0.55f), card.x0, y - 1, card.x1, y + 1);
    }
    tintMask(c, rules, flatPaint(Colour{168, 186, 214}), 0.9f);
    // A red margin line, as order books have, left of the captions.
    const float x = card.x0 + 7;
    tintMask(c, maskOfField(c.width, c.height, segmentField(x, card.y0 + 6, x, card.y1 - 6, 0.5f)),
             flatPaint(Colour{226, 160, 150}), 0.8f);
}

// The title banner across the top of the menu, ending above the first panel.
constexpr float bannerBottom = 104;
// The frame around the window onto the bay.
constexpr float frameSide = 12, frameBottom = 14, windowCorner = 30;

void paintBanner(Canvas& c) {
    const Lettering title{66, 2.4f, 1.5f};
    LetteringLook look;
    look.face = verticalGradient(22, palette::white, 80, palette::sand);
    look.outline = palette::navyDeep;
    look.outlineWidth = 2.5f;
    look.shadowOpacity = 0.8f;
    look.shadowOffset = 4;
    look.shadowBlur = 4;
    paintLettering(c, "Bay Courier", screenWidth / 2.0f, 76, title, look);
    // Brass compass stars flank the title.
    for (int side = -1; side <= 1; side += 2) {
        const float cx = screenWidth / 2.0f + side * 300, cy = 52;
        Mask disc = maskOfField(c.width, c.height, circleField(cx + 3, cy + 4, 30));
        tintMask(c, blurMask(disc, 4), flatPaint(palette::navyDeep), 0.7f);
        fillShape(c, ringField(cx, cy, 27, 2.2f), brassPaint(cx, cy));
        paintCompassStar(c, cx, cy, 34, 20, 7, palette::brassLight, palette::brassDark, palette::white, palette::sandDark);
        fillShape(c, circleField(cx, cy, 3.5f), flatPaint(palette::navyDeep));
    }
    // A rope of brass along the banner's lower edge.
    fillShape(c, boxField(-10, bannerBottom - 6, screenWidth + 10, bannerBottom - 1, 0), brassPaint(screenWidth / 2.0f, bannerBottom - 40));
    for (int x = 0; x < screenWidth; x += 8)
        fillShape(c, segmentField(x, bannerBottom - 1.5f, x + 5, bannerBottom - 5.5f, 0.7f), flatPaint(palette::brassDark));
}

// 1024 x 1024 drawn at one texel per pixel from the top left; the top-left 800 x 600 is seen.
bool paintMenuBackground(const std::string& path) {
    Canvas c(1024, 1024);
    fillShape(c, boxField(-10, -10, 1034, 1034, 0), [](float x, float y) {
        const Colour base = mixColour(palette::navy, palette::navyDeep, std::clamp(y / 600.0f, 0.0f, 1.0f));
        return scaleColour(base, 0.95f + 0.08f * grainAt(int(x) / 3, int(y), 11));
    });
    const Field window = boxField(frameSide, bannerBottom, screenWidth - frameSide, screenHeight - frameBottom, windowCorner);
    fillShape(c, growField(window, 4), brassPaint(screenWidth / 2.0f, screenHeight / 2.0f));
    fillShape(c, growField(window, 1.2f), flatPaint(palette::brassDark));
    cutShape(c, window);
    // The title banner lies over the frame's top.
    paintBanner(c);
    const Box talk = panelBox(dialog);
    paintCard(c, talk.x0, talk.y0, talk.x1, talk.y1, 12, 3);
    paintChartOfTheBay(c, talk);
    paintChartWatermark(c, talk);
    // Back tucks under the button column's card, whose texts stand right of it.
    const Box back = panelBox(backButton);
    paintCard(c, back.x0, back.y0, back.x1, back.y1, 12, 3);
    paintTagFittings(c, back, panelBox(buttonColumn));
    // The failure text ends a few pixels left of the Continue caption, so the column's card
    // steps round it and the whole red line stays in the window.
    const Box column = panelBox(buttonColumn);
    Box failure{1e9f, 1e9f, -1e9f, -1e9f};
    for (const MenuText& t : failureTexts) {
        const TextExtent e = measureGameText(t.text, largeFontSize);
        failure = {std::min(failure.x0, t.x + e.left), std::min(failure.y0, t.baseline + e.top),
                   std::max(failure.x1, t.x + e.right), std::max(failure.y1, t.baseline + e.bottom)};
    }
    constexpr float failureClearance = 1;
    const Field columnShape = subtractField(boxField(column.x0, column.y0, column.x1, column.y1, 12),
                                            boxField(failure.x0 - 40, failure.y0 - 40, failure.x1 + failureClearance,
                                                     failure.y1 + failureClearance + 2, 3));
    paintCardShape(c, columnShape, column.y0, column.y1, column.x1 - column.x0, 2);
    paintOrderBookRules(c, column);
    return writeCanvas(c, path);
}

// 32 x 32 drawn at one texel per pixel; the hot spot is the top-left texel, the arrow's tip.
bool paintCursor(const std::string& path) {
    Canvas c(32, 32);
    const float o = 1.2f;
    const Field arrow = polygonField({o, o, o, 24 + o, 6.5f + o, 19 + o, 10.5f + o, 28 + o, 14.5f + o, 26 + o,
                                      10.5f + o, 17.5f + o, 17.5f + o, 17.5f + o});
    fillShape(c, growField(arrow, 1.6f), flatPaint(palette::navyDeep));
    fillShape(c, arrow, verticalGradient(0, palette::white, 28, palette::sand));
    fillShape(c, segmentField(o + 1.5f, o + 4, o + 1.5f, o + 18, 0.6f), flatPaint(palette::white));
    return writeCanvas(c, path);
}

// 1024 x 1024 with its top-left 800 x 600 on screen: a bay at dusk, with a dark strip at the
// bottom where the white caption "Loading, please wait" is printed at (600, 580).
bool paintLoadingScreen(const std::string& path) {
    Canvas c(1024, 1024);
    constexpr float horizon = 372;
    const Colour dusk{232, 150, 84};
    fillShape(c, boxField(-10, -10, 1034, horizon + 1, 0), [=](float, float y) {
        if (y < 230) return mixColour(palette::navyDeep, palette::navy, y / 230.0f);
        if (y < 320) return mixColour(palette::navy, Colour{96, 88, 110}, (y - 230) / 90.0f);
        return mixColour(Colour{96, 88, 110}, dusk, (y - 320) / (horizon - 320));
    });
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 800; ++x)
            if (grainAt(x, y, 5) > 0.9985f && c.isSolid(x, canvasRow(c, y)))
                c.set(x, canvasRow(c, y), mixColour(c.at(x, canvasRow(c, y)), palette::white, 0.5f + 0.5f * grainAt(x, y, 6)));
    const float sunX = 560;
    Mask glow = maskOfField(1024, 1024, circleField(sunX, horizon, 70));
    tintMask(c, blurMask(glow, 22), flatPaint(Colour{250, 206, 128}), 0.8f);
    fillShape(c, intersectField(circleField(sunX, horizon, 24), boxField(0, 0, 1024, horizon, 0)), flatPaint(Colour{252, 226, 160}));
    fillShape(c, boxField(-10, horizon, 1034, 1034, 0), [=](float, float y) {
        return mixColour(Colour{70, 70, 96}, palette::navyDeep, std::clamp((y - horizon) / 200.0f, 0.0f, 1.0f));
    });
    // The sun's path on the water: short broken streaks, wider and fainter towards the viewer.
    for (int i = 0; i < 60; ++i) {
        const float depth = grainAt(i, 1, 9);
        const float y = horizon + 3 + depth * depth * 170;
        const float half = 4 + depth * 34 * (0.4f + grainAt(i, 3, 9));
        const float shift = (grainAt(i, 2, 9) - 0.5f) * (16 + depth * 70);
        fillShape(c, segmentField(sunX - half + shift, y, sunX + half + shift, y, 0.8f + depth * 0.8f),
                  flatPaint(Colour{250, 214, 140}), std::max(0.08f, 0.75f - depth * 0.8f));
    }
    // Ripples across the bay.
    for (int i = 0; i < 90; ++i) {
        const float depth = grainAt(i, 4, 8);
        const float y = horizon + 8 + depth * depth * 175, x = grainAt(i, 5, 8) * 800;
        const float half = 6 + depth * 30;
        fillShape(c, segmentField(x - half, y, x + half, y, 0.6f + depth * 0.6f), flatPaint(Colour{120, 130, 160}), 0.35f);
    }
    // The island against the sky, with its lighthouse.
    const Field island = polygonField({40, horizon + 1, 90, 350, 150, 330, 210, 318, 260, 300, 320, 296, 360, 310,
                                       400, 322, 440, 314, 470, 318, 510, 344, 540, horizon + 1});
    fillShape(c, island, flatPaint(Colour{18, 26, 44}));
    const float towerX = 448, towerBase = 316, towerTop = 252;
    fillShape(c, polygonField({towerX - 9, towerBase, towerX - 6, towerTop, towerX + 6, towerTop, towerX + 9, towerBase}),
              [=](float, float y) { return int((y - towerTop) / 12) % 2 == 0 ? Colour{220, 214, 200} : Colour{170, 46, 36}; });
    fillShape(c, boxField(towerX - 8, towerTop - 12, towerX + 8, towerTop, 2), flatPaint(Colour{30, 36, 52}));
    fillShape(c, boxField(towerX - 5, towerTop - 10, towerX + 5, towerTop - 2, 1), flatPaint(Colour{255, 236, 170}));
    Mask beam = maskOfField(1024, 1024, polygonField({towerX, towerTop - 6, towerX - 260, towerTop - 40, towerX - 260, towerTop + 12}));
    tintMask(c, blurMask(beam, 6), flatPaint(Colour{255, 236, 170}), 0.35f);
    // A powerboat crossing the bay with its wake.
    const float boatX = 250, boatY = 470;
    Mask wake = maskOfField(1024, 1024, polygonField({boatX + 24, boatY + 2, boatX + 300, boatY - 10, boatX + 330, boatY + 40}));
    tintMask(c, blurMask(wake, 5), flatPaint(palette::white), 0.3f);
    fillShape(c, segmentField(boatX + 26, boatY + 4, boatX + 200, boatY - 2, 1.4f), flatPaint(palette::white), 0.6f);
    fillShape(c, segmentField(boatX + 26, boatY + 6, boatX + 210, boatY + 26, 1.4f), flatPaint(palette::white), 0.5f);
    fillShape(c, polygonField({boatX - 46, boatY - 4, boatX + 30, boatY - 8, boatX + 34, boatY + 6, boatX - 30, boatY + 8}), flatPaint(palette::white));
    fillShape(c, polygonField({boatX - 46, boatY - 4, boatX + 30, boatY - 8, boatX + 30, boatY - 4, boatX - 40, boatY}), flatPaint(palette::signalRed));
    fillShape(c, polygonField({boatX - 14, boatY - 8, boatX - 2, boatY - 20, boatX + 16, boatY - 20, boatX + 20, boatY - 8}), flatPaint(palette::navy));
    fillShape(c, polygonField({boatX - 8, boatY - 10, boatX - 1, boatY - 17, boatX + 8, boatY - 17, boatX + 8, boatY - 10}), flatPaint(Colour{150, 190, 220}));
    // The title.
    LetteringLook look;
    look.face = verticalGradient(110, palette::white, 170, palette::sand);
    look.outlineWidth = 3;
    look.shadowOpacity = 0.85f;
    look.shadowOffset = 5;
    look.shadowBlur = 5;
    paintLettering(c, "Bay Courier", screenWidth / 2.0f, 170, Lettering{84, 3.0f, 2.0f}, look);
    // The caption's strip.
    fillShape(c, boxField(-10, 552, 1034, 1034, 0), verticalGradient(552, palette::navyDeep, 600, Colour{4, 8, 18}));
    fillShape(c, boxField(-10, 552, 1034, 554, 0), brassPaint(400, 500));
    return writeCanvas(c, path);
}

}  // namespace

bool paintMenuPictures(const std::string& hudFolder, const std::string& texturesFolder) {
    return paintMenuBackground(hudFolder + "/pozadi.bmp") && paintCursor(hudFolder + "/kurzor.bmp") &&
           paintLoadingScreen(texturesFolder + "/loading.bmp");
}
