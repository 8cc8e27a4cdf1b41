// Test support: the mission state as a fresh game leaves it, and the command queue spelled out
// for tables of expected commands.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mission_queue.h"
#include "support/test_run_folder.h"

// Empties the mission queue (back to mission 0 with no time left), the message panels and the
// HUD's goal lines; leaves the language and the boat as they are.
void resetMissionState();

// A mission test's fixture: its own run folder with the log in it, the English texts (language 1)
// and the mission state as a fresh game leaves it; Czech again when the test ends.
class MissionFixture : public ::testing::Test {
protected:
    TestRunFolder run;

    void SetUp() override;
    void TearDown() override;
    std::string log() const { return run.log(); }
};

// A command as "code: line|line|line|line|line|line", with all six lines.
std::string describeCommand(const MissionCommand& command);

// Every command of missionQueue, front first, as describeCommand spells it.
std::vector<std::string> describeMissionQueue();
