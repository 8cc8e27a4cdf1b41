// Menu: the start menu's eleven buttons, its background picture and the drawn mouse cursor.
#pragma once

// Fills gameFlow's buttons with their places, captions and codes (only the five main buttons
// active), sets the menu state to the main menu and loads the background
// "data/textures/hud/pozadi.bmp" into the next free texture slot (recorded as backgroundSlot)
// and the cursor "data/textures/hud/kurzor.bmp" after it. Run once by the startup sequence.
void setupMenu();

// Reads the mouse position into gameFlow.cursorX and cursorY in overlay units: the window's
// client-area position scaled to the 800 x 600 overlay, so the drawn cursor and the buttons agree
// in a window and on displays whose mode is not exactly 800 x 600. Keeps the last position when
// there is no window.
void readMenuCursor();

// Where readMenuCursor reads the position from: the platform's scaled cursor position, unless a
// test puts its own here.
struct CursorPoint;
extern bool (*menuCursorSource)(CursorPoint& point, int width, int height);

// The whole-screen background picture (its top-left 800 x 600 part, upright); magenta texels are
// cut by the alpha test, so the scene drawn before shows through them. Leaves the depth test and
// blending off and 2D texturing on.
void drawMenuBackground();

// Where the line that the settings could not be written is printed (game/failure_notice.h: dark
// red on a box of its own): below the options' Back button and left of it, clear of every button
// and text of every menu state.
constexpr int settingsFailureX = 150;
constexpr int settingsFailureY = 550;

// That line in the player's language: "Nastavení se nepodařilo uložit" / "The settings could not
// be saved".
const char* settingsFailureText();

// While the settings' write failure is up (common/write_failures.h, counted down by the frame
// time), the notice settingsFailureText() on its box.
void drawMenuNotices();

// The 32 x 32 cursor picture with its top-left corner, the hot spot, at the cursor position.
void drawMenuCursor();
