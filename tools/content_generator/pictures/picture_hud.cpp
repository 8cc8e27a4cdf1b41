// Content generator, HUD pictures: the dashboard strip, compass rose, needle, info box and panels.
#include <cmath>
#include <cstdio>
#include <string>

#include "pictures/picture_parts.h"
#include "pictures/picture_sets.h"

namespace {

constexpr float degree = 0.017453292f;

// The strip is drawn from (0, 472) to (1024, 600) at one texel per pixel, so strip texel
// (x, y) is screen pixel (x, 472 + y).
constexpr int stripWidth = 1024, stripHeight = 128;
constexpr float dialX = 65, dialY = 538 - 472;        // where the speed needle turns
constexpr float compassX = 166, compassY = 561 - 472;  // where the compass rose turns
constexpr float compassRoseRadius = 40;                // the rose is drawn 80 x 80
constexpr float dialFaceRadius = 49, dialBezelRadius = 56;

// A speed's direction on the dial, clockwise from straight up: 0 at -115 degrees, 200 at +85.
float speedAngle(float speed) { return (speed - 115.0f) * degree; }

void paintSpeedDial(Canvas& c) {
    fillShape(c, circleField(dialX, dialY, dialBezelRadius + 2), flatPaint(palette::brassDark));
    fillShape(c, circleField(dialX, dialY, dialBezelRadius), brassPaint(dialX, dialY));
    fillShape(c, circleField(dialX, dialY, dialFaceRadius + 1.5f), flatPaint(palette::brassDark));
    fillShape(c, circleField(dialX, dialY, dialFaceRadius), [](float x, float y) {
        const float r = std::hypot(x - dialX, y - dialY) / dialFaceRadius;
        return mixColour(palette::white, palette::sand, r * r);
    });
    // The fast end of the scale in red, under the marks.
    for (int v = 160; v < 200; ++v) {
        const float a0 = speedAngle(float(v)), a1 = speedAngle(float(v + 1));
        const float r = dialFaceRadius - 6;
        fillShape(c, segmentField(dialX + r * std::sin(a0), dialY - r * std::cos(a0), dialX + r * std::sin(a1),
                                  dialY - r * std::cos(a1), 2.5f),
                  flatPaint(palette::signalRed));
    }
    for (int v = 0; v <= 200; v += 10) {
        const bool major = v % 20 == 0;
        const float a = speedAngle(float(v)), s = std::sin(a), k = std::cos(a);
        const float outer = dialFaceRadius - 2, inner = outer - (major ? 9.0f : 5.0f);
        fillShape(c, segmentField(dialX + inner * s, dialY - inner * k, dialX + outer * s, dialY - outer * k, major ? 1.1f : 0.6f),
                  flatPaint(palette::navyDeep));
    }
    const Lettering numbers{9.5f, 0.3f, -0.3f};
    for (int v = 0; v <= 200; v += 40) {
        const float a = speedAngle(float(v)), r = dialFaceRadius - 21;
        Mask label(c.width, c.height);
        drawLetteringCentred(label, std::to_string(v), dialX + r * std::sin(a), dialY - r * std::cos(a) + 4, numbers);
        fillMask(c, label, flatPaint(v >= 160 ? palette::signalRed : palette::navy));
    }
    // A soft glare on the glass, and the hub the needle's own cap sits on.
    Mask glare = maskOfField(c.width, c.height, circleField(dialX - 14, dialY - 20, 18));
    tintMask(c, blurMask(glare, 5), flatPaint(palette::white), 0.35f);
    fillShape(c, circleField(dialX, dialY, 5), flatPaint(palette::navyDeep));
}

void paintCompassHousing(Canvas& c) {
    fillShape(c, circleField(compassX, compassY, compassRoseRadius + 8), flatPaint(palette::brassDark));
    fillShape(c, circleField(compassX, compassY, compassRoseRadius + 6.5f), brassPaint(compassX, compassY));
    for (int i = 0; i < 12; ++i) {
        const float a = i * 30 * degree, s = std::sin(a), k = std::cos(a);
        const float inner = compassRoseRadius + 1.5f, outer = compassRoseRadius + 5;
        fillShape(c, segmentField(compassX + inner * s, compassY - inner * k, compassX + outer * s, compassY - outer * k, 0.7f),
                  flatPaint(palette::brassDark));
    }
    // The lubber mark at the top shows the boat's heading on the turning rose.
    const float top = compassY - compassRoseRadius - 8;
    fillShape(c, polygonField({compassX - 6, top - 1, compassX + 6, top - 1, compassX, top + 10}), flatPaint(palette::signalRed));
    // Under the rose: the rose covers this, but its corners are keyed.
    fillShape(c, circleField(compassX, compassY, compassRoseRadius), flatPaint(palette::navyDeep));
}

bool paintDashboard(const std::string& path) {
    Canvas c(stripWidth, stripHeight);
    // One cast plate carries both instruments; its parts flow into each other.
    const Field plate = smoothUnionField(
        smoothUnionField(circleField(dialX, dialY, dialBezelRadius + 3), circleField(compassX, compassY, compassRoseRadius + 12), 14),
        boxField(-40, 100, 250, 170, 24), 18);
    fillShape(c, growField(plate, 2), flatPaint(palette::brassDark));
    fillShape(c, growField(plate, 1), flatPaint(palette::brass));
    fillShape(c, plate, verticalGradient(30, palette::navyLight, 128, palette::navyDeep));
    // Fine brushed lines across the plate give it a painted metal look.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.isSolid(x, canvasRow(c, y)) && plate(x + 0.5f, y + 0.5f) < -1)
                c.set(x, canvasRow(c, y), scaleColour(c.at(x, canvasRow(c, y)), 0.94f + 0.1f * grainAt(x / 6, y, 3)));
    Mask shade = maskOfField(c.width, c.height, unionField(circleField(dialX + 3, dialY + 4, dialBezelRadius + 2),
                                                           circleField(compassX + 3, compassY + 4, compassRoseRadius + 8)));
    tintMask(c, blurMask(shade, 3), flatPaint(palette::navyDeep), 0.6f);
    paintSpeedDial(c);
    paintCompassHousing(c);
    return writeCanvas(c, path);
}

// Drawn 80 x 80 and turned about its centre; north up.
bool paintCompassRose(const std::string& path) {
    constexpr int size = 128;
    constexpr float centre = size / 2.0f, radius = size / 2.0f - 0.5f;
    Canvas c(size, size);
    fillShape(c, circleField(centre, centre, radius), flatPaint(palette::brassDark));
    fillShape(c, circleField(centre, centre, radius - 2.5f), [](float x, float y) {
        const float r = std::hypot(x - centre, y - centre) / radius;
        return mixColour(palette::navyLight, palette::navyDeep, r);
    });
    for (int i = 0; i < 36; ++i) {
        if (i % 9 == 0) continue;  // the letters stand at the cardinal points
        const float a = i * 10 * degree, s = std::sin(a), k = std::cos(a);
        const float outer = radius - 4, inner = outer - (i % 3 == 0 ? 8.0f : 4.5f);
        fillShape(c, segmentField(centre + inner * s, centre - inner * k, centre + outer * s, centre - outer * k, i % 3 == 0 ? 1.2f : 0.8f),
                  flatPaint(palette::sandLight));
    }
    paintCompassStar(c, centre, centre, 38, 25, 8, palette::white, palette::sandDark, Colour{236, 70, 52},
                     Colour{150, 30, 24});
    const Lettering letters{17, 0.9f, 0};
    const char* names[4] = {"N", "E", "S", "W"};
    for (int i = 0; i < 4; ++i) {
        const float a = i * 90 * degree, r = 46;
        Mask m(size, size);
        drawLetteringCentred(m, names[i], centre + r * std::sin(a), centre - r * std::cos(a) + 6.5f, letters);
        fillMask(c, growMask(m, 1.2f), flatPaint(palette::navyDeep));
        fillMask(c, m, flatPaint(i == 0 ? Colour{255, 120, 96} : palette::white));
    }
    fillShape(c, circleField(centre, centre, 6), brassPaint(centre, centre));
    return writeCanvas(c, path);
}

// One picture serves as the speed needle (drawn 8 x 50, turning 10 units above its bottom)
// and as the map pointer (drawn 16 x 16): a slim blade pointing up with its hub at the pivot.
bool paintNeedle(const std::string& path) {
    constexpr int width = 16, height = 64;
    constexpr float pivotY = height * (40.0f / 50.0f);
    Canvas c(width, height);
    const Field blade = unionField(polygonField({6, 0.5f, 10, 0.5f, 15.5f, pivotY, 8, height - 0.5f, 0.5f, pivotY}),
                                   circleField(8, pivotY, 7.5f));
    fillShape(c, blade, flatPaint(Colour{110, 16, 12}));
    const Field inner = growField(blade, -1.2f);
    // The left half lit, the right half in shade, so the blade reads as a ridge.
    fillShape(c, inner, [](float x, float) { return x < 8 ? Colour{240, 72, 40} : Colour{176, 34, 22}; });
    fillShape(c, circleField(8, pivotY, 4), brassPaint(8, pivotY));
    return writeCanvas(c, path);
}

// Drawn from (720, 0) to (800, 40), scale 0.625; the timer and the condition are printed at
// x 750 with baselines 18 and 36, so the icons stand left of them. The condition's ink reaches
// down to 37, three units above the box's bottom, so the rim there is thin.
bool paintInfoBox(const std::string& path) {
    constexpr int width = 128, height = 64;
    constexpr float scale = width / 80.0f;
    Canvas c(width, height);
    // A narrowest side of 0 keeps the soft shade inside the rim to its least, two texels.
    paintCardShape(c, boxField(0, -20, width + 20, height, 16), -20, height, 0, 2);
    // A small clock for the timer row and a life ring for the condition row.
    const float iconX = 15 * scale, clockY = 11 * scale, ringY = 29 * scale, r = 7.5f * scale;
    fillShape(c, circleField(iconX, clockY, r), flatPaint(palette::navy));
    fillShape(c, circleField(iconX, clockY, r - 2), flatPaint(palette::white));
    fillShape(c, segmentField(iconX, clockY, iconX, clockY - r + 4, 1.1f), flatPaint(palette::navy));
    fillShape(c, segmentField(iconX, clockY, iconX + r - 5, clockY + 1.5f, 1.1f), flatPaint(palette::navy));
    fillShape(c, ringField(iconX, ringY, r - 2.5f, 3.2f), [=](float x, float y) {
        const float a = std::atan2(y - ringY, x - iconX) / degree + 360.0f;
        return (int(a / 45.0f) % 2 == 0) ? palette::signalRed : palette::white;
    });
    fillShape(c, ringField(iconX, ringY, r - 2.5f + 3.2f, 0.6f), flatPaint(palette::navy));
    fillShape(c, ringField(iconX, ringY, r - 2.5f - 3.2f, 0.6f), flatPaint(palette::navy));
    fillShape(c, segmentField(26 * scale, 20 * scale, width - 6.0f, 20 * scale, 0.5f), flatPaint(palette::sandDark));
    return writeCanvas(c, path);
}

// The panel behind the message (drawn 310 x 170), goal (300 x 60) and debug (its lower 60 %,
// 195 x 67) texts in black. The game prints those texts close to the panel's edges, the message
// header four units under its top and the readout's last line down to its bottom, so the frame
// stays within the outer three texels and the face is plain sand: no band, rule or ornament runs
// through a line in any of the three stretches.
bool paintTextPanel(const std::string& path) {
    constexpr int width = 512, height = 256;
    constexpr float frame = 2, cornerRadius = 6;
    Canvas c(width, height);
    // A narrowest side of 0 keeps the soft shade inside the frame to its least, two texels.
    paintCardShape(c, boxField(0, 0, width, height, cornerRadius), 0, height, 0, frame);
    return writeCanvas(c, path);
}

// Loaded by the HUD but not drawn: a plain card of the same family.
bool paintPromptStrip(const std::string& path) {
    Canvas c(256, 64);
    paintCard(c, 0, 0, 256, 64, 14, 4);
    return writeCanvas(c, path);
}

}  // namespace

bool paintHudPictures(const std::string& hudFolder) {
    return paintDashboard(hudFolder + "/hud.bmp") && paintCompassRose(hudFolder + "/kompas-up.bmp") &&
           paintNeedle(hudFolder + "/mapa_kur.bmp") && paintInfoBox(hudFolder + "/info.bmp") &&
           paintTextPanel(hudFolder + "/zatext.bmp") && paintPromptStrip(hudFolder + "/podtext.bmp");
}
