// Mission queue: the current mission's commands, the message panels waiting to be shown, docking.
#pragma once

#include <array>
#include <deque>
#include <string>

// Command codes. 0..9 are pier targets: the number of the station to dock at.
constexpr int CommandMessage = 100;
constexpr int CommandGoal = 120;
constexpr int CommandEnd = 121;

// How many lines of a block the game keeps: the script's lines after a command line, up to its
// ending empty line, fill this many; a further line is dropped. A message panel shows them all.
constexpr int blockLineCount = 6;

// The kept lines of a block, text[0] ... text[5] (text1 ... text6 as the script gives them);
// lines the block does not give are empty.
using BlockText = std::array<std::string, blockLineCount>;

// One command of a mission script: its code and the lines that followed it in the script.
struct MissionCommand {
    int code = 0;
    BlockText text;
};

// A message waiting to be shown: the lines of the command it was made from.
struct MessagePanel {
    BlockText text;
};

struct MissionQueue {
    std::deque<MissionCommand> commands;  // first in, first out
    int missionNumber = 0;                // 0 is the tutorial
    double timeLeft = 0;                  // seconds; below 0 the mission fails

    // Offers a code to the front command. A goal at the front is taken whatever the code: its
    // first goalLineCount lines become the HUD's goal lines. Any other front command is taken only
    // when its code equals the offered one, and becomes a message panel with its lines; so a pier
    // target is completed only by docking at that very station. An empty queue, or a front that
    // does not match, is left as it is.
    void takeFrontCommand(int code);
};

extern MissionQueue missionQueue;
// The panels waiting to be shown, the front one on screen.
extern std::deque<MessagePanel> messagePanels;
