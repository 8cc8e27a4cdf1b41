// Font sizes: the game's two text sizes and the scale at which they are the 800 x 600 picture's.
#pragma once

// The game's text sizes in points: largeFont (menu captions, notices) and smallFont (HUD,
// panels, credits' small lines).
constexpr unsigned largeFontSize = 24;
constexpr unsigned smallFontSize = 16;

// The dots per inch, both ways, at which a text size gives the glyphs of the 800 x 600 picture:
// an em of size x 4/3 pixels. Every measure of a game text is taken at this scale (the fonts the
// game draws with, the mission checks' line widths, the generator's pictures that frame texts);
// a larger picture area draws the same glyphs magnified (resources/glyph_font.h).
constexpr unsigned fontDotsPerInch = 96;
