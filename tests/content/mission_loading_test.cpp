// Content test: every generated mission of both languages, loaded by the game's own script loader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "common/diagnostic_log.h"
#include "common/game_flags.h"
#include "game/mission_script.h"
#include "support/temp_folder.h"

namespace {

// The kinds of the command lines of a script as its author laid it out: a command line opens the
// file or follows an empty line (a text line such as "M\xE1 dnes..." inside a block is no command).
std::vector<char> commandKinds(const std::string& path) {
    std::ifstream file(path);
    std::vector<char> kinds;
    std::string line;
    bool afterEmpty = true;
    while (std::getline(file, line)) {
        if (afterEmpty && !line.empty() && (line[0] == '*' || line[0] == 'M' || line[0] == 'G'))
            kinds.push_back(line[0]);
        afterEmpty = line.empty();
    }
    return kinds;
}

// The codes of the queue the loader made from the script at path, and what it logged.
struct Loaded {
    std::vector<int> codes;
    std::string log;
};
Loaded load(const std::string& path, const TempFolder& logFolder) {
    const std::string logPath = logFolder.file("out.out");
    openDiagnosticLog(logPath.c_str());
    loadMissionScript(path);
    diagnosticLog.close();
    Loaded loaded;
    for (const MissionCommand& command : missionQueue.commands) loaded.codes.push_back(command.code);
    std::ifstream file(logPath);
    std::stringstream text;
    text << file.rdbuf();
    loaded.log = text.str();
    return loaded;
}

TEST(MissionLoadingTest, EveryMissionOfBothLanguagesLoadsIntoTheCommandsItsScriptHolds) {
    TempFolder logFolder;
    std::vector<int> codesByLanguage[2];
    int missionsByLanguage[2] = {0, 0};
    for (language = 0; language < 2; ++language) {
        std::vector<std::string> scripts = {tutorialScriptPath()};
        // Mission k's script is line k of the levels file; the list ends with the game's end.
        for (int k = 1; k < 100; ++k) {
            const std::string path = missionScriptPath(k);
            if (!path.empty() && path[0] == 'c') {
                EXPECT_EQ(load(path, logFolder).codes, std::vector<int>{CommandEnd});
                break;
            }
            scripts.push_back(path);
        }
        missionsByLanguage[language] = static_cast<int>(scripts.size());
        for (const std::string& path : scripts) {
            SCOPED_TRACE(path);
            const Loaded loaded = load(path, logFolder);
            EXPECT_EQ(loaded.log.find("FILE :"), std::string::npos) << loaded.log;
            EXPECT_EQ(missionQueue.timeLeft, missionTimeLimit);
            const std::vector<char> kinds = commandKinds(path);
            ASSERT_EQ(loaded.codes.size(), kinds.size());
            ASSERT_FALSE(loaded.codes.empty());
            EXPECT_EQ(loaded.codes.front(), CommandMessage) << "a mission opens with a panel";
            int piers = 0;
            for (size_t n = 0; n < kinds.size(); ++n) {
                const int code = loaded.codes[n];
                if (kinds[n] == '*') {
                    EXPECT_EQ(code, CommandMessage) << "command " << n;
                } else if (kinds[n] == 'G') {
                    EXPECT_EQ(code, CommandGoal) << "command " << n;
                } else {
                    EXPECT_TRUE(code >= 0 && code <= 9) << "command " << n;
                    ++piers;
                }
                codesByLanguage[language].push_back(code);
            }
            EXPECT_GT(piers, 0) << "a mission without a pier target ends at once";
            // Every pier target is logged with its digit.
            size_t logged = 0;
            for (size_t at = loaded.log.find("MOLO : "); at != std::string::npos; at = loaded.log.find("MOLO : ", at + 1))
                ++logged;
            EXPECT_EQ(logged, static_cast<size_t>(piers));
        }
    }
    language = 0;
    EXPECT_GE(missionsByLanguage[0], 2);
    EXPECT_EQ(missionsByLanguage[0], missionsByLanguage[1]);
    EXPECT_EQ(codesByLanguage[0], codesByLanguage[1]) << "both languages play the same missions";
}

}  // namespace
