// Content generator, pictures: the HUD, menu, credits, cursor and loading pictures, and the desktop icon.
#include <cstdio>

#include "generator.h"
#include "pictures/picture_sets.h"
#include "pictures/picture_text.h"

bool generatePictures(const GeneratorPaths& paths) {
    const std::string textures = paths.dataDir + "/textures";
    const std::string hud = textures + "/hud";
    if (!makeFolders(hud)) {
        std::fprintf(stderr, "cannot create %s\n", hud.c_str());
        return false;
    }
    // The pictures are lettered with the game's own font.
    if (!openPictureFont(gameFontSource)) return false;
    return paintHudPictures(hud) && paintCreditsPictures(hud) && paintMenuPictures(hud, textures) &&
           paintGameIcon(paths.dataDir + "/icons");
}
