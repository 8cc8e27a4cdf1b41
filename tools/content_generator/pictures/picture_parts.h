// Content generator, picture parts: the painted pieces the pictures share (cards, lettering, stars).
#pragma once

#include <string>

#include "pictures/palette.h"
#include "pictures/picture_text.h"
#include "toolkit/shapes.h"

// A sand card for black text: navy rim, brass pin-line, a parchment gradient with grain and a
// soft darkening inside its edges. border is the rim width in pixels.
void paintCard(Canvas& canvas, float x0, float y0, float x1, float y1, float cornerRadius, float border);
// The same for any shape; y0 and y1 span its gradient, narrowest sets the depth of the shade.
void paintCardShape(Canvas& canvas, const Field& shape, float y0, float y1, float narrowest, float border);

// Lettering with a soft shadow, a dark outline and a filled face.
struct LetteringLook {
    Paint face = flatPaint(palette::white);
    Colour outline = palette::navyDeep;
    float outlineWidth = 0;
    float shadowOpacity = 0;  // 0: no shadow
    int shadowOffset = 3;
    int shadowBlur = 3;
};
void paintLetteringMask(Canvas& canvas, const Mask& letters, const LetteringLook& look);
void paintLettering(Canvas& canvas, const std::string& ascii, float cx, float baseline, const Lettering& style,
                    const LetteringLook& look);

// A star with the given number of points around (cx, cy), first point straight up.
Field starField(float cx, float cy, int points, float outerRadius, float innerRadius, float turnDegrees = 0);

// Paints a compass star: points alternately long and short, each split into a light and a dark
// half so it reads as raised. north gets its own colour when northColour differs.
void paintCompassStar(Canvas& canvas, float cx, float cy, float longRadius, float shortRadius, float waist,
                      Colour light, Colour dark, Colour northLight, Colour northDark);

// A metal ring shaded as lit from the top left.
Paint brassPaint(float cx, float cy);
