// Menu: the button table, the background and the cursor of the start menu.
#include "game/menu.h"

#include <GL/gl.h>

#include "common/frame_time.h"
#include "common/game_flags.h"
#include "common/write_failures.h"
#include "game/failure_notice.h"
#include "game/game_flow.h"
#include "game/overlay_picture.h"
#include "platform/cursor.h"
#include "resources/glyph_font.h"
#include "resources/texture_loader.h"

namespace {

// Every button is 150 units wide and 18 high; its caption stands on the bottom edge.
MenuButton makeButton(int left, int bottom, const char* czech, const char* english, int code, bool active) {
    MenuButton button;
    button.left = left;
    button.bottom = bottom;
    button.right = left + 150;
    // y grows downwards, so the top edge is the smaller value: New game, with its bottom at 340,
    // covers y 322 to 340.
    button.top = bottom - 18;
    button.captionCzech = czech;
    button.captionEnglish = english;
    button.code = code;
    button.active = active;
    button.hovered = false;
    return button;
}

}  // namespace

void setupMenu() {
    MenuButton* b = gameFlow.buttons;
    b[NewGameButton] = makeButton(550, 340, "Nov\xE1 hra", "New game", NewGameConfirm, true);
    b[LoadGameButton] = makeButton(550, 370, "Nahr\xE1t hru", "Load game", LoadGame, true);
    b[OptionsButton] = makeButton(550, 400, "Nastaven\xED", "Options", Options, true);
    b[CreditsButton] = makeButton(550, 430, "Auto\xF8i", "Credits", CreditsRequest, true);
    b[QuitButton] = makeButton(550, 460, "Konec", "Quit", QuitConfirm, true);
    // This and the other buttons passed false start inactive; here only the five main entries can
    // be used at first.
    b[YesButton] = makeButton(250, 250, "Ano", "Yes", YesCode, false);
    b[NoButton] = makeButton(400, 250, "Ne", "No", NoCode, false);
    b[BackButton] = makeButton(450, 500, "Zp\xECt", "Back", BackCode, false);
    b[ReflectionButton] = makeButton(150, 210, "Odrazy na vod\xEC", "Reflection", ReflectionCode, false);
    // Continue has no pose to return to until leaveGame has saved one, and leaveGame is also what
    // activates it.
    b[ContinueButton] = makeButton(550, 310, "Pokra\xE8ovat", "Continue", ContinueGame, false);
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the "e"
    // of "esky" would become part of the escape.
    b[LanguageButton] = makeButton(150, 170, "\xC8" "esky", "English", LanguageCode, false);
    gameFlow.menuState = MainMenu;
    // Read before loading, which moves nextTextureSlot on. The cursor must be loaded straight
    // after the background, as drawMenuCursor finds it at backgroundSlot + 1.
    gameFlow.backgroundSlot = nextTextureSlot;
    loadBitmapTexture("data/textures/hud/pozadi.bmp");
    loadBitmapTexture("data/textures/hud/kurzor.bmp");
}

// A replaceable source of the cursor position, scaled to the width and height passed in; false
// means no position was read.
bool (*menuCursorSource)(CursorPoint& point, int width, int height) = getCursorPosScaled;

void readMenuCursor() {
    CursorPoint point;
    // On failure the cursor keeps its place from the last successful read.
    if (!menuCursorSource(point, 800, 600)) return;
    gameFlow.cursorX = point.x;
    gameFlow.cursorY = point.y;
}

void drawMenuBackground() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    // Untinted, whatever colour the last text left.
    glColor4f(1, 1, 1, 1);
    // Larger than the screen: the top-left 800 x 600 of a 1024 x 1024 picture is what is seen.
    drawUprightPicture(gameFlow.backgroundSlot, 0, 0, 1024, 1024);
}

const char* settingsFailureText() {
    return language == 0 ? "Nastaven\xED se nepoda\xF8ilo ulo\x9Eit" : "The settings could not be saved";
}

// Call once per menu frame, since each call passes frameTime to the notice's countdown.
void drawMenuNotices() {
    if (!writeFailureShown(SettingsWriteFailure, frameTime)) return;
    drawFailureNotice(settingsFailureText(), settingsFailureX, settingsFailureY);
}

// Drawn last so that it lies over buttons and notices. The picture's top-left corner is the
// pointing position: at (400, 300) it reaches (432, 332).
void drawMenuCursor() {
    const float x = float(gameFlow.cursorX), y = float(gameFlow.cursorY);
    drawUprightPicture(gameFlow.backgroundSlot + 1, x, y, x + 32, y + 32);
}
