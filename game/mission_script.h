// Mission scripts: reading a mission's script into the command queue, the next mission, the message panel.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/data_files.h"
#include "game/mission_queue.h"

// Every mission's time limit, in seconds.
constexpr double missionTimeLimit = 600.0;

// The mission list of the current language: line k names the script of mission k, or begins
// with "c" where the game ends. Line 0 stands for the tutorial, which has its own path.
const char* levelsFilePath();
// The tutorial's script in the current language.
const char* tutorialScriptPath();

// The lines of a levels file's text as the game reads them, each without its line end (and a
// carriage return before it), a UTF-8 byte-order mark before the first skipped.
std::vector<std::string> levelsLines(std::string text);

// The lines of the levels file at path, as levelsLines reads them; empty when the file cannot be
// read. A data name is looked up as readDataFile does (the player's file first). A file that is
// not a regular file or is over textFileCap is refused with one log line "Levels file <path>
// refused: ..." and reads as missing.
std::vector<std::string> readLevelsLines(const std::string& path);

// The levels file's line for mission number, as readLevelsLines reads the file. When the file
// is missing, refused or has no such line, the game is over: the result is "c", as if the line
// were there and ended the game, and the diagnostic log says which line is missing. A line that
// is no data name (isDataName: "../", an absolute path) names no script the game reads: the
// result is empty, an empty mission, with a log line "LEVELS : ... outside the data folders".
std::string missionScriptPath(int number);

// One command line of a script and its block, as the game reads them.
struct ScriptBlock {
    MissionCommand command;          // the code and the kept lines, as the queue gets them
    int lineNumber = 0;              // of the command line, counting from 1; the block follows it
    std::string commandLine;         // as written
    std::vector<std::string> lines;  // every non-empty line of the block, the dropped ones too
};

// A script as the game reads it: what becomes the mission, and what the game passes over.
struct ScriptText {
    // Whether the script was read: Done, Missing (no such file) or Failed with the reason (not a
    // regular file, larger than the cap, unreadable). A script not read has no blocks.
    FileResult read;
    DataFile file;  // which file was read, or tried last
    std::vector<ScriptBlock> blocks;
    // Non-empty lines outside a block, which are no command and are skipped: their numbers (from 1)
    // and text.
    std::vector<std::pair<int, std::string>> skippedLines;
};

// The character at index 4 of a pier target's line, where its station digit stands: empty when
// the line is shorter. The station is that text read as a number, 0 when it is no digit.
std::string pierDigitText(const std::string& commandLine);

// Reads the script at path line by line, as a mission load does: a carriage return before a line
// feed is not part of a line, the first character of a line decides its kind ("*" message, "M" pier
// target, "G" goal), and a block runs to an empty line (consumed) or the end of the file; a UTF-8
// byte-order mark before the first line is skipped. A data name is looked up as readDataFile does
// (the player's file first); any other path is read as it stands. A path that names no regular
// file (a device, a pipe) or a file over textFileCap is not read and gives an unopened, empty script.
ScriptText readMissionScript(const std::string& path);

// Replaces the current mission by the script at path. Both queues are emptied and the player
// boat's condition set to 100. A path beginning with "c" gives one end command and leaves
// timeLeft alone; otherwise timeLeft becomes missionTimeLimit and every "*" (message), "M"
// (pier target, the pier's digit at index 4; anything else there is pier 0) and "G" (goal) line
// becomes a command with up to blockLineCount following lines, ended by an empty line or the end of the
// file; further lines of a block are dropped and every other line is skipped. A pier target
// writes "MOLO : <pier>   <digit>" to the diagnostic log; a script that cannot be opened, a path
// that names no regular file (a device, a pipe) or a file over textFileCap writes "FILE : <path>
// failed !" (without a line end) and leaves the mission empty. A UTF-8 byte-order mark before the
// first line is skipped, so the first command is read.
void loadMissionScript(const std::string& path);

// Where a message panel's picture and its texts stand, in overlay units: the header's and the
// lines' places are the starts of their baselines, line i at messageLineY plus i times the spacing.
constexpr int messagePanelLeft = 250;
constexpr int messageLineLeft = 260;
constexpr int messagePanelRight = 560;
constexpr int messagePanelTop = 180;
constexpr int messagePanelBottom = 350;
constexpr int messageHeaderX = 263;
constexpr int messageHeaderY = 198;
constexpr int messageLineY = 230;
constexpr int messageLineSpacing = 20;
// The furthest a line's ink may reach: a line keeps the margin on the right that it has on the left.
constexpr int messageLineRight = messagePanelRight - (messageLineLeft - messagePanelLeft);

// Draws one message panel in the overlay: the panel picture, the firm's header and the panel's lines
// in black, printed as they stand. Leaves blending off and the depth test on.
void drawMessagePanel(const MessagePanel& panel);
