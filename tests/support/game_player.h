// Game player: the real game started in a window and run frame by frame with a player's input.
#pragma once

#include <string>

// Starts the game as the executable does, in a run folder of its own that mirrors data/ (so the
// saved game and the log stay out of the shared one): the log "out.out" opened there, the window
// (800 x 600, windowed), the whole startup, the menu. The cursor the menu reads is the one movePlayerCursor sets. Once per
// process; false when the game did not start.
bool startGameForPlayer();

// The run folder of the started game: its log "out.out" and saved game "data/levels/save.dat".
std::string playerRunFile(const std::string& name);

// The cursor position the menu reads, in overlay units.
void movePlayerCursor(int x, int y);

// One frame of the real game at a fixed frame time, drawn into the back buffer (not presented).
void runGameFrame(double frameSeconds);

// A click on a menu button as a player makes it: the cursor over the button's middle for a
// frame, then the release, seen by the next frame.
void clickMenuButton(int buttonIndex, double frameSeconds);
