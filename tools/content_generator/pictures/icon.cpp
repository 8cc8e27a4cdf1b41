// Content generator, icon: the game's desktop icon, a round badge with the island, the sea and
// the courier's powerboat with its wake.
#include <cstdio>

#include "generator.h"
#include "pictures/palette.h"
#include "pictures/picture_sets.h"
#include "toolkit/png_file.h"
#include "toolkit/shapes.h"

namespace {

constexpr int iconSize = 256;
constexpr float centre = iconSize * 0.5f;
constexpr float badgeRadius = 120;
constexpr float horizon = 140;

constexpr Colour skyTop{120, 180, 226};
constexpr Colour skyLow{214, 234, 246};
constexpr Colour seaNear{18, 70, 128};
constexpr Colour seaFar{40, 118, 170};
constexpr Colour hillGreen{66, 132, 64};
constexpr Colour hillShade{40, 96, 48};
constexpr Colour beach{230, 208, 150};
constexpr Colour hullShadow{180, 188, 196};

void paintIcon(Canvas& c) {
    const Field badge = circleField(centre, centre, badgeRadius);
    const Field sky = intersectField(badge, boxField(0, 0, iconSize, horizon, 0));
    const Field sea = intersectField(badge, boxField(0, horizon, iconSize, iconSize, 0));
    fillShape(c, sky, verticalGradient(centre - badgeRadius, skyTop, horizon, skyLow));
    fillShape(c, sea, verticalGradient(horizon, seaFar, centre + badgeRadius, seaNear));

    // The island on the horizon: a green hill on a strip of beach, a shaded flank to the right.
    const Field aboveSea = boxField(0, 0, iconSize, horizon + 1, 0);
    const Field hill = intersectField(badge, intersectField(circleField(92, 196, 92), aboveSea));
    const Field shore = boxField(0, horizon - 7, iconSize, horizon + 1, 0);
    fillShape(c, intersectField(intersectField(growField(hill, 6), shore), badge), flatPaint(beach));
    fillShape(c, hill, flatPaint(hillGreen));
    fillShape(c, intersectField(hill, circleField(150, 190, 70)), flatPaint(hillShade), 0.6f);
    // The lighthouse on the hill's seaward flank, white with a red band.
    fillShape(c, boxField(140, 84, 149, 124, 1), flatPaint(palette::white));
    fillShape(c, boxField(140, 96, 149, 103, 0), flatPaint(palette::signalRed));
    fillShape(c, boxField(138, 77, 151, 85, 2), flatPaint(palette::brass));

    // The wake behind the boat, fanning out towards the left.
    const Field wake = unionField(segmentField(40, 206, 126, 196, 3.5f), segmentField(52, 222, 128, 204, 2.5f));
    fillShape(c, intersectField(wake, badge), flatPaint(palette::white), 0.8f);

    // The powerboat heading right: a white hull with a red stripe, a navy cabin and windscreen.
    const Field hull = polygonField({118, 186, 226, 182, 206, 210, 132, 210});
    fillShape(c, hull, verticalGradient(182, palette::white, 210, hullShadow));
    fillShape(c, intersectField(hull, boxField(0, 196, iconSize, 201, 0)), flatPaint(palette::signalRed));
    fillShape(c, polygonField({142, 186, 150, 164, 186, 164, 200, 184}), flatPaint(palette::navy));
    fillShape(c, polygonField({176, 168, 186, 168, 196, 182, 182, 182}), flatPaint(palette::navyLight));
    fillShape(c, segmentField(124, 208, 214, 208, 1.5f), flatPaint(palette::white), 0.7f);

    // A brass rim around the badge.
    fillShape(c, ringField(centre, centre, badgeRadius - 2, 5), flatPaint(palette::brass));
    fillShape(c, ringField(centre, centre, badgeRadius - 7, 1), flatPaint(palette::brassDark), 0.7f);
}

}  // namespace

bool paintGameIcon(const std::string& iconFolder) {
    if (!makeFolders(iconFolder)) {
        std::fprintf(stderr, "cannot create %s\n", iconFolder.c_str());
        return false;
    }
    Canvas icon(iconSize, iconSize);
    paintIcon(icon);
    return writeCanvasPng(icon, iconFolder + "/" + gameIconName + ".png");
}
