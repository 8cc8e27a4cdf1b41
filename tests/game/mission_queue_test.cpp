// Tests for the mission queue: which offered code takes which front command, and where it goes.
#include "game/mission_queue.h"

#include <gtest/gtest.h>

#include "game/hud.h"

namespace {

MissionCommand command(int code, const char* first) {
    MissionCommand c;
    c.code = code;
    for (int i = 0; i < blockLineCount; ++i) c.text[i] = std::string(first) + char('1' + i);
    return c;
}

class MissionQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        missionQueue.commands.clear();
        messagePanels.clear();
        for (std::string& line : hud.goalLines) line.clear();
    }
};

TEST_F(MissionQueueTest, OfferedCodeAgainstFrontCommand) {
    struct Case {
        int front;
        int offered;
        bool taken;
        bool panel;  // taken into a message panel (else into the goal lines)
    };
    const Case cases[] = {
        {CommandMessage, CommandMessage, true, true},
        {CommandMessage, CommandGoal, false, false},
        {CommandMessage, 3, false, false},  // docking while a message waits does nothing
        {3, 3, true, true},                 // the right station completes its target
        {3, 4, false, false},               // another station does not
        {0, 0, true, true},
        {3, CommandMessage, false, false},
        {CommandGoal, CommandGoal, true, false},
        {CommandGoal, 7, true, false},  // a goal is taken whatever code is offered
        {CommandGoal, CommandMessage, true, false},
        {CommandEnd, CommandMessage, false, false},
        {CommandEnd, CommandEnd, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        missionQueue.commands.push_back(command(c.front, "a"));
        missionQueue.commands.push_back(command(CommandMessage, "b"));
        missionQueue.takeFrontCommand(c.offered);
        SCOPED_TRACE(testing::Message() << "front " << c.front << ", offered " << c.offered);
        ASSERT_EQ(missionQueue.commands.size(), c.taken ? 1u : 2u);
        EXPECT_EQ(missionQueue.commands.front().text[0], c.taken ? "b1" : "a1");
        ASSERT_EQ(messagePanels.size(), c.panel ? 1u : 0u);
        if (c.panel) {
            const MessagePanel& p = messagePanels.front();
            EXPECT_EQ(p.text[0] + p.text[1] + p.text[2] + p.text[3] + p.text[4] + p.text[5], "a1a2a3a4a5a6");
        }
        const bool goal = c.taken && !c.panel;
        EXPECT_EQ(hud.goalLines[0], goal ? "a1" : "");
        EXPECT_EQ(hud.goalLines[2], goal ? "a3" : "");
    }
}

TEST_F(MissionQueueTest, EmptyQueueIgnoresEveryOffer) {
    hud.goalLines[0] = "kept";
    for (int code : {0, 5, CommandMessage, CommandGoal, CommandEnd}) missionQueue.takeFrontCommand(code);
    EXPECT_TRUE(missionQueue.commands.empty());
    EXPECT_TRUE(messagePanels.empty());
    EXPECT_EQ(hud.goalLines[0], "kept");
}

TEST_F(MissionQueueTest, OnlyTheFrontIsOfferedAndPanelsKeepTheirOrder) {
    // A mission of message, goal, station 6 and its arrival message, worked as the frames do.
    missionQueue.commands.push_back(command(CommandMessage, "m"));
    missionQueue.commands.push_back(command(CommandGoal, "g"));
    missionQueue.commands.push_back(command(6, "p"));
    missionQueue.commands.push_back(command(CommandMessage, "n"));

    missionQueue.takeFrontCommand(6);  // station 6 reached while the message is still in front
    EXPECT_EQ(missionQueue.commands.size(), 4u);
    missionQueue.takeFrontCommand(CommandMessage);
    missionQueue.takeFrontCommand(CommandGoal);
    EXPECT_EQ(hud.goalLines[1], "g2");
    missionQueue.takeFrontCommand(CommandMessage);  // the station target waits
    EXPECT_EQ(missionQueue.commands.front().code, 6);
    for (int report = 0; report < 3; ++report) missionQueue.takeFrontCommand(6);  // a slow boat reports every frame
    missionQueue.takeFrontCommand(CommandMessage);
    EXPECT_TRUE(missionQueue.commands.empty());
    ASSERT_EQ(messagePanels.size(), 3u);
    EXPECT_EQ(messagePanels[0].text[0], "m1");
    EXPECT_EQ(messagePanels[1].text[5], "p6");
    EXPECT_EQ(messagePanels[2].text[0], "n1");
}

}  // namespace
