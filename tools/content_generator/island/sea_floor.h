// Sea floor: the one colour the deep sea shows under the water, shared by the terrain's deep seabed
// and the sky box's floor.
#pragma once

#include "toolkit/canvas.h"

// The reflection pass blends the mirrored terrain over the sky box's floor with (destination
// colour, one minus destination colour), which gives floor x (ground + 1 - floor); the water then
// squares what lies under it. Over a dark floor the mirrored hills come out almost the floor's own
// colour and vanish while the mirrored palms, drawn solid, stand out; over a floor as light as the
// sky near the horizon, land reflects darker and beaches lighter, as a real shore does. Where the
// deep seabed (times the detail picture's grain) has the floor's colour, the blend gives the floor
// back unchanged, so the sea looks the same where the mirrored terrain ends, and the same again with
// the reflections off, when the seabed is drawn plainly.
constexpr Colour seaFloorColour{88, 150, 176};
// The detail picture multiplies the colour map by this much on average.
constexpr float detailMeanBrightness = 0.85f;
// The seabed colour that, under the detail grain, shows as seaFloorColour.
constexpr Colour deepSeabedColour{seaFloorColour.r / detailMeanBrightness, seaFloorColour.g / detailMeanBrightness,
                                  seaFloorColour.b / detailMeanBrightness};
