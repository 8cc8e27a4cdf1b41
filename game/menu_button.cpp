// Menu button: the strict hit test, the highlight and the click a button takes.
#include "game/menu_button.h"

#include <GL/gl.h>

#include "common/input_state.h"
#include "common/game_flags.h"
#include "resources/glyph_font.h"

int MenuButton::updateButton(int cursorX, int cursorY, int codePassedIn) {
    // Strict on every side, so a click on a border line belongs to no button.
    hovered = left < cursorX && cursorX < right && top < cursorY && cursorY < bottom;
    const char* caption = language != 0 ? captionEnglish : captionCzech;
    const float red = hovered && active ? 1.0f : 0.0f;
    printText(caption, largeFont, left, bottom, red, 0.0f, 0.0f);
    glDisable(GL_BLEND);
    if (hovered && mouseClicked) {
        mouseClicked = false;
        return code;
    }
    return codePassedIn;
}
