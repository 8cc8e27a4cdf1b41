// Test support: the table of the overlay pictures' sizes.
#include "support/picture_sizes.h"

// Lists each overlay picture's path with its width, then height; overlayPictureCount fixes the
// array's length, so an extra row fails to compile, while a missing one would leave an entry with
// a null path.
const PictureSize overlayPictures[overlayPictureCount] = {
    {"data/textures/loading.bmp", 1024, 1024},      {"data/textures/hud/pozadi.bmp", 1024, 1024},
    {"data/textures/hud/kurzor.bmp", 32, 32},       {"data/textures/hud/hud.bmp", 1024, 128},
    {"data/textures/hud/kompas-up.bmp", 128, 128},  {"data/textures/hud/powered.bmp", 256, 64},
    {"data/textures/hud/mapa_kur.bmp", 16, 64},     {"data/textures/hud/podtext.bmp", 256, 64},
    {"data/textures/hud/zatext.bmp", 512, 256},     {"data/textures/hud/top.bmp", 1024, 64},
    {"data/textures/hud/info.bmp", 128, 64},        {"data/textures/hud/logo_pellmark.bmp", 256, 256},
};
