// Test support: resetting and spelling out the mission queue.
#include "support/mission_state.h"

#include "common/game_flags.h"
#include "game/hud.h"

// Puts the global mission state at a known start for each test and spells queued commands as
// strings, so whole queues compare as lists.
void resetMissionState() {
    missionQueue = MissionQueue();
    messagePanels.clear();
    for (std::string& line : hud.goalLines) line.clear();
}

void MissionFixture::SetUp() {
    // A failure here returns from SetUp at once, before the language or mission globals are
    // touched.
    ASSERT_TRUE(run.ready);
    language = 1;
    resetMissionState();
}

void MissionFixture::TearDown() { language = 0; }

std::string describeCommand(const MissionCommand& c) {
    return std::to_string(c.code) + ": " + c.text1 + "|" + c.text2 + "|" + c.text3 + "|" + c.text4 + "|" + c.text5 +
           "|" + c.text6;
}

std::vector<std::string> describeMissionQueue() {
    std::vector<std::string> described;
    for (const MissionCommand& c : missionQueue.commands) described.push_back(describeCommand(c));
    return described;
}
