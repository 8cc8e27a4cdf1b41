// Content generator, icon: the game's desktop icon at the icon theme's sizes, a round badge with
// the island, the sea and the courier's powerboat with its wake.
#include <cstdio>
#include <string>

#include "generator.h"
#include "pictures/palette.h"
#include "pictures/picture_sets.h"
#include "toolkit/png_file.h"
#include "toolkit/shapes.h"

namespace {

// The badge is drawn in the coordinates of a 256 x 256 picture and scaled to each size.
constexpr float drawingSize = 256;
constexpr float centre = drawingSize * 0.5f;
constexpr float badgeRadius = 120;
constexpr float horizon = 140;
// The brass rim reaches past the badge: its outer edge is the icon's outline.
constexpr float rimRadius = badgeRadius - 2, rimHalfWidth = 5;

constexpr Colour skyTop{120, 180, 226};
constexpr Colour skyLow{214, 234, 246};
constexpr Colour seaNear{18, 70, 128};
constexpr Colour seaFar{40, 118, 170};
constexpr Colour hillGreen{66, 132, 64};
constexpr Colour hillShade{40, 96, 48};
constexpr Colour beach{230, 208, 150};
constexpr Colour hullShadow{180, 188, 196};

// A field or paint of the 256 x 256 drawing, on a canvas scale times its size: distances in the
// canvas's own pixels, so the edges stay one pixel soft at every size.
Field scaled(const Field& field, float scale) {
    return [=](float x, float y) { return field(x / scale, y / scale) * scale; };
}
Paint scaled(const Paint& paint, float scale) {
    return [=](float x, float y) { return paint(x / scale, y / scale); };
}

Field outline() { return circleField(centre, centre, rimRadius + rimHalfWidth); }

void paintIcon(Canvas& c) {
    const float scale = float(c.width) / drawingSize;
    auto fill = [&](const Field& shape, const Paint& paint, float opacity = 1.0f) {
        fillShape(c, scaled(shape, scale), scaled(paint, scale), opacity);
    };
    // Every pixel the outline touches is solid, so that its opacity alone shapes the edge.
    fillShape(c, growField(scaled(outline(), scale), 1.0f), flatPaint(palette::brass));

    const Field badge = circleField(centre, centre, badgeRadius);
    const Field sky = intersectField(badge, boxField(0, 0, drawingSize, horizon, 0));
    const Field sea = intersectField(badge, boxField(0, horizon, drawingSize, drawingSize, 0));
    fill(sky, verticalGradient(centre - badgeRadius, skyTop, horizon, skyLow));
    fill(sea, verticalGradient(horizon, seaFar, centre + badgeRadius, seaNear));

    // The island on the horizon: a green hill on a strip of beach, a shaded flank to the right.
    const Field aboveSea = boxField(0, 0, drawingSize, horizon + 1, 0);
    const Field hill = intersectField(badge, intersectField(circleField(92, 196, 92), aboveSea));
    const Field shore = boxField(0, horizon - 7, drawingSize, horizon + 1, 0);
    fill(intersectField(intersectField(growField(hill, 6), shore), badge), flatPaint(beach));
    fill(hill, flatPaint(hillGreen));
    fill(intersectField(hill, circleField(150, 190, 70)), flatPaint(hillShade), 0.6f);
    // The lighthouse on the hill's seaward flank, white with a red band.
    fill(boxField(140, 84, 149, 124, 1), flatPaint(palette::white));
    fill(boxField(140, 96, 149, 103, 0), flatPaint(palette::signalRed));
    fill(boxField(138, 77, 151, 85, 2), flatPaint(palette::brass));

    // The wake behind the boat, fanning out towards the left.
    const Field wake = unionField(segmentField(40, 206, 126, 196, 3.5f), segmentField(52, 222, 128, 204, 2.5f));
    fill(intersectField(wake, badge), flatPaint(palette::white), 0.8f);

    // The powerboat heading right: a white hull with a red stripe, a navy cabin and windscreen.
    const Field hull = polygonField({118, 186, 226, 182, 206, 210, 132, 210});
    fill(hull, verticalGradient(182, palette::white, 210, hullShadow));
    fill(intersectField(hull, boxField(0, 196, drawingSize, 201, 0)), flatPaint(palette::signalRed));
    fill(polygonField({142, 186, 150, 164, 186, 164, 200, 184}), flatPaint(palette::navy));
    fill(polygonField({176, 168, 186, 168, 196, 182, 182, 182}), flatPaint(palette::navyLight));
    fill(segmentField(124, 208, 214, 208, 1.5f), flatPaint(palette::white), 0.7f);

    // A brass rim around the badge.
    fill(ringField(centre, centre, rimRadius, rimHalfWidth), flatPaint(palette::brass));
    fill(ringField(centre, centre, badgeRadius - 7, 1), flatPaint(palette::brassDark), 0.7f);
}

}  // namespace

bool paintGameIcon(const std::string& iconFolder) {
    for (const int size : gameIconSizes) {
        const std::string folder =
            iconFolder + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        if (!makeFolders(folder)) {
            std::fprintf(stderr, "cannot create %s\n", folder.c_str());
            return false;
        }
        Canvas icon(size, size);
        paintIcon(icon);
        const Mask opacity = maskOfField(size, size, scaled(outline(), float(size) / drawingSize));
        if (!writeCanvasPng(icon, opacity.value, folder + "/" + gameIconName + ".png")) return false;
    }
    return true;
}
