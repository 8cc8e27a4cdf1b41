// Menu button: one text button of the start menu, its hot rectangle and its per-frame update.
#pragma once

struct MenuButton {
    // The hot rectangle in overlay units; (left, bottom) is also the caption's baseline start.
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    // Windows-1250 captions, chosen by language at every update.
    const char* captionCzech = "";
    const char* captionEnglish = "";
    // What a click on the button reports: the menu state or action it stands for.
    int code = 0;
    // Only an active button turns red under the cursor; an inactive one still takes a click.
    bool active = false;
    // The cursor was strictly inside the rectangle at the last update.
    bool hovered = false;

    // Draws the caption (red when hovered and active, else black) and leaves blending off.
    // Returns code when the cursor is strictly inside and a click is pending, taking the click
    // (mouseClicked cleared); otherwise returns codePassedIn, so in a chain of updates the first
    // clicked button wins and the chain yields its starting value when nothing was clicked.
    int updateButton(int cursorX, int cursorY, int codePassedIn);
};
