// Mission queue: the current mission's commands, the message panels waiting to be shown, docking.
#pragma once

#include <deque>
#include <string>

// Command codes. 0..9 are pier targets: the number of the station to dock at.
constexpr int CommandMessage = 100;
constexpr int CommandGoal = 120;
constexpr int CommandEnd = 121;

// One command of a mission script: its code and the up to six lines that followed it in the
// script (lines not given are empty).
struct MissionCommand {
    int code = 0;
    std::string text1, text2, text3, text4, text5, text6;

    // The line with the given index 0..5 (text1..text6), for filling a block in order.
    std::string& line(int index);
};

// A message waiting to be shown: the six lines of the command it was made from.
struct MessagePanel {
    std::string text1, text2, text3, text4, text5, text6;
};

struct MissionQueue {
    std::deque<MissionCommand> commands;  // first in, first out
    int missionNumber = 0;                // 0 is the tutorial
    double timeLeft = 0;                  // seconds; below 0 the mission fails

    // Offers a code to the front command. A goal at the front is taken whatever the code: its
    // first three lines become the HUD's goal lines. Any other front command is taken only when
    // its code equals the offered one, and becomes a message panel with its six lines; so a pier
    // target is completed only by docking at that very station. An empty queue, or a front that
    // does not match, is left as it is.
    void takeFrontCommand(int code);
};

extern MissionQueue missionQueue;
// The panels waiting to be shown, the front one on screen.
extern std::deque<MessagePanel> messagePanels;
