// Startup sequence: gets the game ready to run once the window's OpenGL context is current.
#pragma once

// The whole sequence, run once by openWindow. False when the OpenGL driver lacks what the game
// needs (the ARB multitexture extension; the reason is written to the diagnostic log) or when the
// game's font cannot be read (the reason has been shown in a box titled "ERROR").
bool runStartup();

// The start of the sequence, all that drawing needs: the multitexture entry points, the system
// cursor hidden and the program-wide OpenGL state. False without multitexturing.
bool runStartupBasics();

// The OpenGL state the whole program relies on: every drawer enables and disables what it needs
// around itself and leaves the rest as set here. Also generates the 100 texture names.
void setProgramGlState();
