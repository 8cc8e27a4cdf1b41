// Startup sequence: gets the game ready to run once the window's OpenGL context is current.
#pragma once

// The whole sequence, run once by openWindow, in its fixed order: the program-wide OpenGL state,
// the two fonts, the sound system with the music and the click, the particle sprite (slot 0) and
// the loading picture (slot 1), the loading screen presented once, then the menu pictures (2-3),
// the shore wave (4), the terrain (5-7), the sky box (8-14), the HUD pictures (15-24), the
// scenery file "data/data.txt", the built-in placements with the pier records, the two boats, the
// scattered plants and rocks (their model textures from slot 25 on, when every file loads; a
// missing picture shifts the later ones down by one), the first camera eye, the vertex arrays,
// the light and one visibility update. It leaves the game in the main menu (inGame false) with
// the credits scroll reset and the menu music playing. False, after telling the player in a box
// titled "ERROR", when the OpenGL driver lacks the ARB multitexture extension or FreeType cannot
// read the game's font.
bool runStartup();

// Presents the back buffer of the window the startup draws into; set by whoever opens the window,
// before the startup runs. The loading screen is drawn but not shown while it is null.
extern void (*presentStartupFrame)();

// The start of the sequence, all that drawing needs: the multitexture entry points, the system
// cursor hidden and the program-wide OpenGL state. False without multitexturing.
bool runStartupBasics();

// The OpenGL state the whole program relies on: every drawer enables and disables what it needs
// around itself and leaves the rest as set here. Also generates the 100 texture names.
void setProgramGlState();
