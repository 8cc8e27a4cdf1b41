// Content generator, picture sets: the HUD, credits and menu pictures, each painted for the
// place and size at which the game draws it.
#pragma once

#include <string>

// hud.bmp, kompas-up.bmp, mapa_kur.bmp, info.bmp, zatext.bmp, podtext.bmp into hudFolder.
bool paintHudPictures(const std::string& hudFolder);
// top.bmp, logo_pellmark.bmp, powered.bmp into hudFolder.
bool paintCreditsPictures(const std::string& hudFolder);
// pozadi.bmp and kurzor.bmp into hudFolder, loading.bmp into texturesFolder.
bool paintMenuPictures(const std::string& hudFolder, const std::string& texturesFolder);

// The desktop icon's name, which the desktop entry and the installed icon file share.
constexpr const char* gameIconName = "org.example.BayCourier";
// gameIconName.png, 256 x 256 with transparency, into iconFolder; it is installed beside the
// desktop entry, not read by the game.
bool paintGameIcon(const std::string& iconFolder);
