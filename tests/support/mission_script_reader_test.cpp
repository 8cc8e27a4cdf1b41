// Tests for the strict mission script reader the content tests check the scripts with.
#include "support/mission_script_reader.h"

#include <iterator>

#include <gtest/gtest.h>

#include "game/mission_queue.h"
#include "support/temp_folder.h"

namespace {

TEST(MissionScriptReaderTest, FollowsTheScriptFormat) {
    TempFolder folder;
    const std::string path = folder.write(
        "script.dat",
        "# a comment\n"
        "*\nfirst\nsecond\n\n"
        "G\n1\n2\n3\n4\n5\n6\n7\n8\n\n"
        "MOLO7 rest of the line\narrived\n\n"
        "M\n\n"
        "MOLOx\n\n"
        "stray text\n"
        "*\nlast block\nMOLO3");
    const Script script = readScript(path);
    ASSERT_TRUE(script.opened);
    struct Case {
        int code;
        std::size_t kept;
        int blockLength;
        int lineNumber;
    };
    const Case cases[] = {
        {CommandMessage, 2, 2, 2},  // a message block ended by an empty line
        {CommandGoal, 6, 8, 6},     // seven and more lines are read and dropped
        {7, 1, 1, 16},              // the fifth character is the pier; the rest of the line is unused
        {0, 0, 0, 19},              // too short for a pier number
        {0, 0, 0, 21},              // not a digit
        {CommandMessage, 2, 2, 24}, // the last block ends at the end of the file
    };
    ASSERT_EQ(script.commands.size(), std::size(cases)) << describeCodes(script);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ScriptCommand& command = script.commands[i];
        EXPECT_EQ(command.code, cases[i].code) << "command " << i;
        EXPECT_EQ(command.lines.size(), cases[i].kept) << "command " << i;
        EXPECT_EQ(command.blockLength, cases[i].blockLength) << "command " << i;
        EXPECT_EQ(command.lineNumber, cases[i].lineNumber) << "command " << i;
    }
    EXPECT_EQ(script.commands[1].lines[5], "6");
    // The stray text and the swallowed pier target are the faults a script must not have.
    ASSERT_EQ(script.suspicious.size(), 2u);
    EXPECT_NE(script.suspicious[0].find("stray text"), std::string::npos);
    EXPECT_NE(script.suspicious[1].find("MOLO3"), std::string::npos);
}

}  // namespace
