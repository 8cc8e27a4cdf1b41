// Pictures palette: the colours the HUD, menu and credits pictures are painted in.
#pragma once

#include "toolkit/canvas.h"

// The house palette: navy, sand, white and brass, with a few darker and lighter steps.
namespace palette {
constexpr Colour navyDeep{10, 22, 48};
constexpr Colour navy{20, 40, 82};
constexpr Colour navyLight{48, 78, 130};
constexpr Colour sand{232, 214, 174};
constexpr Colour sandLight{246, 236, 210};
constexpr Colour sandDark{196, 170, 122};
constexpr Colour brass{196, 150, 62};
constexpr Colour brassLight{238, 204, 120};
constexpr Colour brassDark{122, 86, 30};
constexpr Colour white{250, 250, 246};
constexpr Colour ink{24, 24, 30};
constexpr Colour signalRed{200, 40, 30};
}  // namespace palette
