// Tests for the files the game keeps when a player links them to names of their own: a name that
// looks like one of the game's temporaries, or one too long for "<name>.partial-XXXXXX". The start
// keeps the file, the game writes it, and the next start reads it back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings.h"
#include "common/game_flags.h"
#include "game/mission_queue.h"
#include "game/saved_game.h"
#include "physics/boat.h"
#include "support/test_run_folder.h"

namespace {

namespace fs = std::filesystem;

// The saved game at data/levels/save.dat and the settings at config/settings.ini, each linked
// to a file of the given name in its own folder, with what they hold before the game writes.
const char* const savedBefore = "4\n100\n0\n200\n0\n90\n0\n";
const char* const settingsBefore = "[options]\nlanguage = english\nreflections = off\n";

void linkTo(const std::string& kept, const std::string& name, const std::string& contents) {
    const std::string target = fs::path(kept).parent_path().string() + "/" + name;
    std::ofstream(target, std::ios::binary) << contents;
    ASSERT_EQ(symlink(name.c_str(), kept.c_str()), 0);
}

// Both starts' clean-ups, as the game runs them before it reads the files.
Settings start() {
    removeStaleSavedGameTemporaries();
    setSettingsPath("config/settings.ini");
    return restoreSettings();
}

TEST(KeptFilesLinkTest, AKeptFileLinkedToALookAlikeOrALongNameSurvivesTheStartAndIsWritten) {
    const struct {
        const char* what;
        std::string saved, settings;  // the names the two files are linked to
    } cases[] = {
        {"named like their own temporaries", "save.dat.partial-SAVEME", "settings.ini.partial-SAVEME"},
        {"names of 250 bytes", std::string(250, 's'), std::string(250, 'o')},
        {"names of 255 bytes that are their own temporaries' names",
         std::string(240, 's') + ".partial-SAVEME", std::string(240, 'o') + ".partial-SAVEME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestRunFolder run;
        ASSERT_TRUE(run.ready);
        fs::create_directories("config");
        linkTo(savedGamePath, c.saved, savedBefore);
        linkTo("config/settings.ini", c.settings, settingsBefore);

        const Settings settings = start();
        EXPECT_EQ(fileContents(savedGamePath), savedBefore);
        SavedGame saved;
        EXPECT_TRUE(readSavedGame(saved));
        EXPECT_EQ(saved.missionNumber, 4);
        EXPECT_EQ(settings.language, 1);
        EXPECT_FALSE(settings.reflections);

        // The next mission's save and a change in the options land in the linked files.
        missionQueue.missionNumber = 5;
        playerBoat.position = Vector3(1, 2, 3);
        playerBoat.orientation = Vector3(0, 45, 0);
        EXPECT_TRUE(writeSavedGame());
        language = 0;
        keepSettings();
        start();
        EXPECT_EQ(readSavedMissionNumber(), 5);
        EXPECT_EQ(language, 0);
        EXPECT_TRUE(fs::is_symlink(savedGamePath));
        EXPECT_TRUE(fs::is_symlink("config/settings.ini"));
        EXPECT_EQ(fileContents("data/levels/" + c.saved), "5\n1\n2\n3\n0\n45\n0\n");
        setSettingsPath("");
        EXPECT_EQ(run.log(), "");
    }
    language = 0;
    reflectionsEnabled = true;
}

}  // namespace
