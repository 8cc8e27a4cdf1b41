// HUD: the head-up display's record, the state the display keeps between frames.
#pragma once

#include <string>

struct Hud {
    // The goal text shown on request: the first three lines of the mission's latest goal command.
    // Empty until a goal has been taken.
    std::string goalLines[3];
};

extern Hud hud;
