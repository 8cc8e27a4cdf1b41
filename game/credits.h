// Credits: the list of roles and names that scrolls up over black under a fixed top bar.
#pragma once

struct Credits {
    // Where the list stands, in overlay units: every item is placed relative to it, and it falls
    // by 25 units a second, from 1250 when the credits start to -850 when they end (84 seconds).
    float scrollY = 0;
};

extern Credits credits;

// Starts the list from the bottom of the screen (scrollY 1250): the logo's top edge at y = 600.
void startCredits();

// One frame of the credits, alone on the screen: sets up the overlay projection itself (lighting,
// face culling and the depth test off, 2D texturing on), moves the list and draws it under the
// top bar. Ends the credits by setting the menu state to the main menu, either at once on
// Escape (escapeRequested cleared, the menu music started) or when the list has run out, which
// keeps the credits music playing. The frame that ends them is still drawn whole.
void drawCredits();
