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

// Where the HUD's panels and texts stand, in overlay units; a line's place is the start of its
// baseline, and line i of a panel stands at its first line's y plus i times the spacing.
// The goal panel's picture, and its lines (smallFont).
constexpr int goalPanelLeft = 50;
constexpr int goalLineLeft = 60;
constexpr int goalPanelRight = 350;
constexpr int goalPanelTop = 50;
constexpr int goalPanelBottom = 110;
constexpr int goalLineY = 70;
constexpr int goalLineSpacing = 15;
// The furthest a goal line's ink may reach, with the margin on the right that it has on the left.
constexpr int goalLineRight = goalPanelRight - (goalLineLeft - goalPanelLeft);
// The debug readout's panel, which shows only the lower part of its picture (texture t from
// debugPanelPictureTop at the top edge to 0), and its four lines (smallFont).
constexpr int debugPanelLeft = 5;
constexpr int debugPanelTop = 5;
constexpr int debugPanelRight = 200;
constexpr int debugPanelBottom = 72;
constexpr float debugPanelPictureTop = 0.6f;
constexpr int debugLineLeft = 10;
constexpr int debugLineY = 20;
constexpr int debugLineSpacing = 15;
// The info box in the top-right corner, and the timer and the condition on it (smallFont).
constexpr int infoBoxLeft = 720;
constexpr int infoBoxTop = 0;
constexpr int infoBoxRight = 800;
constexpr int infoBoxBottom = 40;
constexpr int infoTextLeft = 750;
constexpr int timerY = 18;
constexpr int conditionY = 36;
// The top of the dashboard strip along the bottom of the screen, with the needle and the compass.
constexpr int dashboardTop = 472;

// Where the line that a save failed is printed (game/failure_notice.h: dark red on a box of its
// own), clear of every fixed text, the message panel and the dashboard.
constexpr int saveFailureX = 300;
constexpr int saveFailureY = 440;

// That line in the player's language: "Hru se nepodařilo uložit" / "The game could not be saved".
const char* savedGameFailureText();

// Records each picture's slot and loads it, in this order: the dashboard, the compass, the
// credits' badge, the map, the pointer, the prompt, the panel, the credits' top picture, the
// info box and the logo. A picture that cannot be loaded takes no slot, so the later ones move
// up (and the HUD shows wrong pictures, but runs). Each loaded picture clamps to its edge, so
// drawn at any size its border shows no texel of its opposite border.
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
// condition, the compass, the playing-area warning (its limits: physics/playing_area.h), the notice
// savedGameFailureText() on its box while the saved game's write failure is up (common/write_failures.h,
// counted down by the frame time), and the hard limit, which sets the player boat's collisionFlag.
// Leaves the depth test on (off when the warning or the notice was printed, as text leaves it),
// blending off and the blend function at (GL_DST_COLOR, GL_SRC_COLOR) once the map has been shown.
void drawHud();
