// HUD: the head-up display's record and its drawing over the running game.
#pragma once

#include <string>

// How many lines of a goal the HUD shows: the first of the goal command's lines.
constexpr int goalLineCount = 3;

struct Hud {
    // Texture slots of the HUD's pictures, in the order loadHudTextures loads them.
    int dashboardSlot = 0;  // the dashboard strip with the speed dial
    int compassSlot = 0;    // the compass rose
    int poweredSlot = 0;    // the credits' "powered by" badge
    int mapSlot = 0;        // the map of the bay
    int pointerSlot = 0;    // the speed needle and the map pointer
    int promptSlot = 0;     // loaded, never drawn
    int panelSlot = 0;      // the debug, goal and message panels
    int topSlot = 0;        // the credits' top picture
    int infoSlot = 0;       // the box behind the timer and the condition
    int logoSlot = 0;       // the studio's logo in the credits
    // The goal text shown on request: the first lines of the mission's latest goal command.
    // Empty until a goal has been taken.
    std::string goalLines[goalLineCount];
    // The mission timer as this frame shows it, "m:ss".
    std::string timerText;
};

extern Hud hud;

// The left and right edges of the goal panel's picture and where its lines start, in overlay units.
constexpr int goalPanelLeft = 50;
constexpr int goalLineLeft = 60;
constexpr int goalPanelRight = 350;

// Where the line that a save failed is printed (smallFont, red), clear of every fixed text.
constexpr int saveFailureX = 300;
constexpr int saveFailureY = 440;

// Records each picture's slot and loads it, in this order: the dashboard, the compass, the
// credits' badge, the map, the pointer, the prompt, the panel, the credits' top picture, the
// info box and the logo. A picture that cannot be loaded takes no slot, so the later ones move
// up (and the HUD shows wrong pictures, but runs).
void loadHudTextures();

// The timer text for a time left: whole minutes and seconds of the time truncated towards zero,
// "%i:%i" from 10 seconds on and "%i:0%i" below (2:05, 0:30). Red when those seconds are 30 or
// fewer. A negative time (the frame in which a mission fails) is formatted the same way.
std::string formatTimerText(double timeLeft);
bool timerIsRed(double timeLeft);
// The condition text, "87%", red at 30 and below.
std::string formatConditionText(int condition);
bool conditionIsRed(int condition);

// Draws the HUD over the scene in the 2D overlay space, once per in-game frame, in this order:
// the dashboard, the speed needle, the R key's reflection toggle (once per press), the debug
// readout while F2 is held, the map with the boat's pointer while Tab is held, the goal panel
// while G is held, the info box, the mission timer (lowering timeLeft by this frame's time), the
// condition, the compass, the playing-area warning (its limits: physics/playing_area.h), the line "Hru se nepodařilo uložit" / "The
// game could not be saved" while the saved game's write failure is up (common/write_failures.h,
// counted down by the frame time), and the hard limit, which sets the player boat's collisionFlag. Leaves the depth test on, blending off and the blend function at
// (GL_DST_COLOR, GL_SRC_COLOR) once the map has been shown.
void drawHud();
