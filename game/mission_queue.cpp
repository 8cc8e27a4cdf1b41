// Mission queue: the command queue, the panel queue and the taking of the front command.
#include "game/mission_queue.h"

#include <utility>

#include "game/hud.h"

MissionQueue missionQueue;
std::deque<MessagePanel> messagePanels;

// A goal's shown lines are the first of its kept ones.
static_assert(goalLineCount <= blockLineCount, "a goal shows only lines its block keeps");

void MissionQueue::takeFrontCommand(int code) {
    if (commands.empty()) return;
    MissionCommand& front = commands.front();
    if (front.code == CommandGoal) {
        for (int i = 0; i < goalLineCount; ++i) hud.goalLines[i] = front.text[i];
        commands.pop_front();
    } else if (front.code == code) {
        // The panel takes the command's lines over; the command is dropped right after.
        messagePanels.push_back({std::move(front.text)});
        commands.pop_front();
    }
}
