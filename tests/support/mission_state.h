// Test support: the mission state as a fresh game leaves it, and the command queue spelled out
// for tables of expected commands.
#pragma once

#include <string>
#include <vector>

#include "game/mission_queue.h"

// Empties the mission queue (back to mission 0 with no time left), the message panels and the
// HUD's goal lines; leaves the language and the boat as they are.
void resetMissionState();

// A command as "code: line|line|line|line|line|line", with all six lines.
std::string describeCommand(const MissionCommand& command);

// Every command of missionQueue, front first, as describeCommand spells it.
std::vector<std::string> describeMissionQueue();
