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

// The desktop icon's name, which the desktop entry and the installed icon files share.
constexpr const char* gameIconName = "org.example.BayCourier";
// The icon's sizes in pixels, the ones desktops ask the icon theme for.
constexpr int gameIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
// For each size N, iconFolder/hicolor/NxN/apps/gameIconName.png: the same badge painted at that
// size, square, with an alpha channel (its round edge smooth). The folders are laid out as the
// icon theme's, where they are installed; the game itself does not read them.
bool paintGameIcon(const std::string& iconFolder);
