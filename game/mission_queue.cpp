// Mission queue: the command queue, the panel queue and the taking of the front command.
#include "game/mission_queue.h"

#include <utility>

#include "game/hud.h"

MissionQueue missionQueue;
std::deque<MessagePanel> messagePanels;

std::string& MissionCommand::line(int index) {
    std::string* lines[6] = {&text1, &text2, &text3, &text4, &text5, &text6};
    return *lines[index];
}

void MissionQueue::takeFrontCommand(int code) {
    if (commands.empty()) return;
    MissionCommand& front = commands.front();
    if (front.code == CommandGoal) {
        hud.goalLines[0] = front.text1;
        hud.goalLines[1] = front.text2;
        hud.goalLines[2] = front.text3;
        commands.pop_front();
    } else if (front.code == code) {
        // The panel takes the command's lines over; the command is dropped right after.
        messagePanels.push_back({std::move(front.text1), std::move(front.text2), std::move(front.text3),
                                 std::move(front.text4), std::move(front.text5), std::move(front.text6)});
        commands.pop_front();
    }
}
