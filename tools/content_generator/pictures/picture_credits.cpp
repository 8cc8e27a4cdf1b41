// Content generator, credits pictures: the top bar, the studio's logo and the "powered" badge.
#include <cmath>

#include "pictures/picture_parts.h"
#include "pictures/picture_sets.h"

namespace {

// Drawn from (0, 0) to (800, 64) over the black credits screen; the list scrolls up under it
// and shows through the troughs of its wavy lower edge.
bool paintTopBar(const std::string& path) {
    constexpr int width = 1024, height = 64;
    Canvas c(width, height);
    auto edge = [](float x) { return 52.0f + 4.0f * std::sin(x * 2 * 3.14159265f / 64.0f); };
    const Field bar = [=](float x, float y) { return (y - edge(x)) * 0.95f; };
    fillShape(c, bar, verticalGradient(0, palette::navyLight, 56, palette::navyDeep));
    fillShape(c, [=](float x, float y) { return std::fabs(y - (edge(x) - 5)) - 1.6f; }, brassPaint(width / 2.0f, 0));
    fillShape(c, [=](float x, float y) { return std::fabs(y - (edge(x) - 1.2f)) - 0.9f; }, flatPaint(palette::navyDeep));
    // A light swell along the bar, like a painted sea seen from the bridge.
    for (int band = 0; band < 2; ++band) {
        const float y0 = 16.0f + band * 13.0f;
        Mask swell = maskOfField(width, height, [=](float x, float y) {
            return std::fabs(y - (y0 + 2.5f * std::sin((x + band * 21) * 2 * 3.14159265f / 96.0f))) - 1.0f;
        });
        tintMask(c, blurMask(swell, 1), flatPaint(palette::navyLight), 0.6f - band * 0.2f);
    }
    return writeCanvas(c, path);
}

// The anchor at the heart of the logo.
Field anchorField(float cx, float top, float height) {
    const float u = height / 110.0f;
    const float ringY = top + 10 * u, crownY = top + 72 * u;
    Field shape = ringField(cx, ringY, 8 * u, 3 * u);
    shape = unionField(shape, segmentField(cx, ringY + 8 * u, cx, top + 104 * u, 5 * u));
    shape = unionField(shape, segmentField(cx - 26 * u, top + 28 * u, cx + 26 * u, top + 28 * u, 4 * u));
    shape = unionField(shape, circleField(cx - 26 * u, top + 28 * u, 5.5f * u));
    shape = unionField(shape, circleField(cx + 26 * u, top + 28 * u, 5.5f * u));
    // The crown: the lower half of a ring, ending in two flukes.
    shape = unionField(shape, intersectField(ringField(cx, crownY - 8 * u, 40 * u, 4.5f * u), boxField(cx - 60 * u, crownY - 8 * u, cx + 60 * u, crownY + 60 * u, 0)));
    for (int side = -1; side <= 1; side += 2) {
        const float fx = cx + side * 40 * u, fy = crownY - 8 * u;
        shape = unionField(shape, polygonField({fx - side * 9 * u, fy + 4 * u, fx + side * 5 * u, fy - 14 * u, fx + side * 7 * u, fy + 8 * u}));
    }
    shape = unionField(shape, polygonField({cx - 9 * u, top + 100 * u, cx + 9 * u, top + 100 * u, cx, top + 112 * u}));
    return shape;
}

// 256 x 256 at one texel per pixel over black: the round emblem of the studio that made the
// game, a brass rim around an anchor in the sea, in the nautical style of the rest of the game.
bool paintLogo(const std::string& path) {
    constexpr int size = 256;
    constexpr float centre = size / 2.0f;
    Canvas c(size, size);
    fillShape(c, circleField(centre, centre, 126), flatPaint(palette::brassDark));
    fillShape(c, circleField(centre, centre, 123), brassPaint(centre, centre));
    fillShape(c, ringField(centre, centre, 117, 0.8f), flatPaint(palette::brassDark));
    fillShape(c, circleField(centre, centre, 92), flatPaint(palette::white));
    fillShape(c, circleField(centre, centre, 89), [](float x, float y) {
        const float r = std::hypot(x - centre, y - centre) / 89.0f;
        return mixColour(palette::navyLight, palette::navyDeep, r * 0.9f);
    });
    // The sea in the lower part of the disc.
    for (int i = 0; i < 3; ++i) {
        const float y0 = 170.0f + i * 11.0f;
        const Field wave = intersectField(
            [=](float x, float y) { return std::fabs(y - (y0 + 3.5f * std::sin((x + i * 9) * 2 * 3.14159265f / 36.0f))) - 1.8f; },
            circleField(centre, centre, 86));
        fillShape(c, wave, flatPaint(mixColour(palette::navyLight, palette::white, 0.35f - i * 0.08f)));
    }
    const Field anchor = anchorField(centre, 52, 124);
    Mask anchorMask = maskOfField(size, size, anchor);
    tintMask(c, blurMask(shiftMask(anchorMask, 3, 4), 3), flatPaint(palette::navyDeep), 0.7f);
    fillShape(c, anchor, verticalGradient(52, palette::white, 176, palette::sand));
    const Lettering name{27, 1.1f, 2.5f};
    Mask top(size, size);
    drawLetteringOnArc(top, "PELLMARK", centre, centre, 97, true, name);
    paintLetteringMask(c, top, LetteringLook{flatPaint(palette::navyDeep), palette::navyDeep, 0, 0});
    const Lettering line{14, 0.5f, 2.6f};
    Mask bottom(size, size);
    drawLetteringOnArc(bottom, "GAME STUDIO", centre, centre, 98, false, line);
    paintLetteringMask(c, bottom, LetteringLook{flatPaint(palette::navyDeep), palette::navyDeep, 0, 0});
    for (int side = -1; side <= 1; side += 2)
        fillShape(c, starField(centre + side * 106, centre, 5, 7, 3), flatPaint(palette::navyDeep));
    return writeCanvas(c, path);
}

// 256 x 64 at one texel per pixel over black, below the word "and" of the credits. The line
// "Development team" has its baseline 16 units under the picture, so its capitals reach up to
// the picture's bottom edge: the badge ends 7 texels above it to leave black between them.
bool paintPoweredBadge(const std::string& path) {
    constexpr int width = 256, height = 64;
    constexpr float bottom = height - 7;
    Canvas c(width, height);
    fillShape(c, boxField(1, 1, width - 1, bottom, 14), flatPaint(palette::brassDark));
    fillShape(c, boxField(3, 3, width - 3, bottom - 2, 12), brassPaint(width / 2.0f, bottom / 2.0f));
    fillShape(c, boxField(7, 7, width - 7, bottom - 6, 9), verticalGradient(7, palette::navyLight, bottom - 6, palette::navyDeep));
    paintLettering(c, "POWERED BY", width / 2.0f, 22, Lettering{11.5f, 0.3f, 2.5f},
                   LetteringLook{flatPaint(palette::brassLight), palette::navyDeep, 0, 0});
    paintLettering(c, "OpenGL & FreeType", width / 2.0f, 43, Lettering{20, 0.8f, 0.5f},
                   LetteringLook{verticalGradient(28, palette::white, 43, palette::sand), palette::navyDeep, 1.0f, 0.8f, 2, 1});
    return writeCanvas(c, path);
}

}  // namespace

bool paintCreditsPictures(const std::string& hudFolder) {
    return paintTopBar(hudFolder + "/top.bmp") && paintLogo(hudFolder + "/logo_pellmark.bmp") &&
           paintPoweredBadge(hudFolder + "/powered.bmp");
}
