// Test support: resetting and spelling out the mission queue.
#include "support/mission_state.h"

#include "common/game_flags.h"
#include "game/hud.h"

// Puts the globals that mission tests share back to a known start, and turns queued commands into
// strings that compare whole.
void resetMissionState() {
    missionQueue = MissionQueue();
    messagePanels.clear();
    for (std::string& line : hud.goalLines) line.clear();
}

void MissionFixture::SetUp() {
    ASSERT_TRUE(run.ready);
    language = 1;
    resetMissionState();
}

void MissionFixture::TearDown() { language = 0; }

std::string describeCommand(const MissionCommand& c) {
    std::string described = std::to_string(c.code) + ":";
    // A space precedes the first line and a bar each later one: code 3 with lines a and b gives
    // "3: a|b".
    for (std::size_t i = 0; i < c.text.size(); ++i) described += (i ? "|" : " ") + c.text[i];
    return described;
}

std::vector<std::string> describeMissionQueue() {
    std::vector<std::string> described;
    for (const MissionCommand& c : missionQueue.commands) described.push_back(describeCommand(c));
    return described;
}
