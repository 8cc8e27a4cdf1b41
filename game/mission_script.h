// Mission scripts: reading a mission's script into the command queue, the next mission, the message panel.
#pragma once

#include <string>

#include "game/mission_queue.h"

// Every mission's time limit, in seconds.
constexpr double missionTimeLimit = 600.0;

// The mission list of the current language: line k names the script of mission k, or begins
// with "c" where the game ends. Line 0 stands for the tutorial, which has its own path.
const char* levelsFilePath();
// The tutorial's script in the current language.
const char* tutorialScriptPath();

// The levels file's line for mission number (its line end and a carriage return before it
// removed; a UTF-8 byte-order mark before the first line skipped). A levels file that is not a
// regular file or is over textFileCap is refused with one log line "Levels file <path> refused:
// ..." and reads as missing. When the file is missing or has no such line, the game is over: the result is "c",
// as if the line were there and ended the game, and the diagnostic log says which line is missing.
std::string missionScriptPath(int number);

// Replaces the current mission by the script at path. Both queues are emptied and the player
// boat's condition set to 100. A path beginning with "c" gives one end command and leaves
// timeLeft alone; otherwise timeLeft becomes missionTimeLimit and every "*" (message), "M"
// (pier target, the pier's digit at index 4; anything else there is pier 0) and "G" (goal) line
// becomes a command with up to six following lines, ended by an empty line or the end of the
// file; further lines of a block are dropped and every other line is skipped. A pier target
// writes "MOLO : <pier>   <digit>" to the diagnostic log; a script that cannot be opened, a path
// that names no regular file (a device, a pipe) or a file over textFileCap writes "FILE : <path>
// failed !" (without a line end) and leaves the mission empty. A UTF-8 byte-order mark before the
// first line is skipped, so the first command is read.
void loadMissionScript(const std::string& path);

// Draws one message panel in the overlay: the panel picture, the firm's header and the six lines
// in black, printed as they stand. Leaves blending off and the depth test on.
void drawMessagePanel(const MessagePanel& panel);
