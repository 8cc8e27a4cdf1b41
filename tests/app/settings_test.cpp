// Tests for the settings file: what a file of any shape reads as, the write and read round trip,
// and that the game's switches are restored from it and kept in it.
#include "app/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "common/diagnostic_log.h"
#include "common/game_flags.h"
#include "common/regular_file.h"
#include "common/write_failures.h"
#include "support/irregular_paths.h"
#include "support/locale_variables.h"
#include "support/temp_folder.h"

namespace {

TEST(SettingsTest, AFileReadsAsItsOptionsAndAnythingBrokenAsTheDefaults) {
    struct Case {
        const char* what;
        const char* contents;  // null: no file at all
        int language;          // -1: no language on file
        bool reflections;
    };
    const Case cases[] = {
        {"no file", nullptr, -1, true},
        {"empty file", "", -1, true},
        {"both options", "[options]\nlanguage = english\nreflections = off\n", 1, false},
        {"as the game writes it", "; Bay Courier settings\n[options]\nlanguage = czech\nreflections = on\n", 0, true},
        {"letter case and spacing", "[Options]\nLANGUAGE=English\nreflections =OFF  \t\n", 1, false},
        {"one option, the other stays default", "[options]\nreflections = off\n", -1, false},
        {"windows line ends and a byte order mark", "\xEF\xBB\xBF[options]\r\nlanguage = english\r\n", 1, true},
        {"unknown value keeps that option's default", "[options]\nlanguage = klingon\nreflections = off\n", -1, false},
        {"empty value", "[options]\nlanguage =\nreflections = off\n", -1, false},
        {"options outside their section", "language = english\nreflections = off\n", -1, true},
        {"another section", "[sound]\nlanguage = english\n", -1, true},
        {"unknown names are skipped", "[options]\nvolume = 7\nlanguage = english\n", 1, true},
        {"a line that is no option breaks the file", "[options]\nlanguage = english\nthis is not a setting\n", -1, true},
        {"unclosed section header", "[options\nlanguage = english\n", -1, true},
        {"binary junk", "\x01\x02\xFF\xFE\x00garbage\x7F\n\x80\x81", -1, true},
        {"cut off in the middle of a line", "[options]\nlanguage = english\nreflec", -1, true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = c.contents ? folder.write("settings.ini", c.contents) : folder.file("settings.ini");
        const Settings settings = readSettings(path);
        EXPECT_EQ(settings.language, c.language) << c.what;
        EXPECT_EQ(settings.reflections, c.reflections) << c.what;
    }
}

TEST(SettingsTest, WrittenSettingsReadBackTheSame) {
    const Settings all[] = {{0, true}, {0, false}, {1, true}, {1, false}};
    TempFolder folder;
    // The folder does not exist yet: the write makes it.
    const std::string path = folder.file("config/baycourier/settings.ini");
    for (const Settings& wanted : all) {
        ASSERT_TRUE(writeSettings(path, wanted));
        const Settings read = readSettings(path);
        EXPECT_EQ(read.language, wanted.language);
        EXPECT_EQ(read.reflections, wanted.reflections);
    }
    // Only the settings file is left: the partial file the write went through is gone.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("config/baycourier"))) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "settings.ini");
    }
    EXPECT_EQ(files, 1);
}

TEST(SettingsTest, AWriteReplacesABrokenFileAndAFailedWriteLeavesTheOldOne) {
    TempFolder folder;
    const std::string path = folder.write("settings.ini", "\x01\x02 not settings [\n");
    ASSERT_TRUE(writeSettings(path, {1, false}));
    EXPECT_EQ(readSettings(path).language, 1);
    EXPECT_FALSE(readSettings(path).reflections);

    // The settings folder's place is taken by a file: nothing can be written, and nothing is lost.
    const std::string blocked = folder.write("blocked", "a file, not a folder");
    EXPECT_FALSE(writeSettings(blocked + "/settings.ini", {1, true}));
    EXPECT_EQ(fileContents(blocked), "a file, not a folder");

    // The file itself cannot be replaced (a folder stands at its name): the write says so, and
    // the log says why.
    std::filesystem::create_directories(folder.file("taken.ini"));
    ASSERT_TRUE(openDiagnosticLog(folder.file("out.out").c_str()));
    EXPECT_FALSE(writeSettings(folder.file("taken.ini"), {1, true}));
    diagnosticLog.close();
    EXPECT_EQ(fileContents(folder.file("out.out")).rfind("SETTINGS : " + folder.file("taken.ini") + " failed (", 0), 0u)
        << fileContents(folder.file("out.out"));
}

// The settings file of a player who keeps dotfiles in a repository is a link: it stays one and
// the file it points at gets the settings. A link planted at the name older games wrote through
// ("settings.ini.new") is not followed: its target stays as it was.
TEST(SettingsTest, ALinkStaysALinkAndAPlantedLinkBesideItIsNotFollowed) {
    TempFolder folder;
    const std::string target = folder.write("dotfiles/bay.ini", "[options]\nlanguage = czech\n");
    const std::string victim = folder.write("victim.txt", "precious");
    std::filesystem::create_directories(folder.file("config"));
    const std::string path = folder.file("config/settings.ini");
    ASSERT_EQ(symlink("../dotfiles/bay.ini", path.c_str()), 0);
    ASSERT_EQ(symlink(victim.c_str(), (path + ".new").c_str()), 0);

    ASSERT_TRUE(writeSettings(path, {1, false}));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(readSettings(target).language, 1);
    EXPECT_FALSE(readSettings(path).reflections);
    EXPECT_EQ(fileContents(victim), "precious");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("dotfiles"))) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "bay.ini");
    }
    EXPECT_EQ(files, 1);
}

// A settings file that is no regular file or too large reads as the defaults without waiting.
TEST(SettingsTest, ASettingsFileThatIsEndlessHugeOrNoFileGivesTheDefaults) {
    TempFolder folder;
    const std::string english = "[options]\nlanguage = english\nreflections = off\n";
    for (Unbounded form : {Unbounded::Fifo, Unbounded::DevZero, Unbounded::Sparse8G, Unbounded::OverCap}) {
        SCOPED_TRACE(unboundedName(form));
        const std::string path = folder.file("settings.ini");
        ASSERT_TRUE(makeUnboundedFile(path, form, textFileCap, english));
        Settings settings{1, false};
        EXPECT_TRUE(finishesPromptly([&] { settings = readSettings(path); }, {}));
        EXPECT_EQ(settings.language, -1);
        EXPECT_TRUE(settings.reflections);
    }
}

// The game's switches, put back as they are at process start after each test, on a Czech
// desktop unless a test says otherwise.
struct GameSwitches : ::testing::Test {
    LocaleVariables czechDesktop{nullptr, nullptr, "cs_CZ.UTF-8"};
    void TearDown() override {
        setSettingsPath("");
        language = 0;
        reflectionsEnabled = true;
    }
};

TEST_F(GameSwitches, ARunRestoresWhatTheRunBeforeChoseAndWritesOnlyOnChange) {
    TempFolder folder;
    const std::string path = folder.file("baycourier/settings.ini");

    // First run: no file, so the language is the locale's, and frames write nothing.
    setSettingsPath(path);
    restoreSettings();
    EXPECT_EQ(language, 0);
    EXPECT_TRUE(reflectionsEnabled);
    keepSettings();
    keepSettings();
    EXPECT_FALSE(std::filesystem::exists(path)) << "no change, no file";

    // The player switches to English and turns the reflections off.
    language = 1;
    keepSettings();
    EXPECT_EQ(readSettings(path).language, 1);
    reflectionsEnabled = false;
    keepSettings();
    EXPECT_FALSE(readSettings(path).reflections);
    // Written without a failure, so the menu has nothing to say.
    EXPECT_FALSE(writeFailureShown(SettingsWriteFailure, 0));

    // Next run: the process starts with the defaults again and the file brings the choice back.
    language = 0;
    reflectionsEnabled = true;
    restoreSettings();
    EXPECT_EQ(language, 1);
    EXPECT_FALSE(reflectionsEnabled);

    // A run whose file was broken meanwhile starts with the defaults, the locale's language.
    folder.write("baycourier/settings.ini", "[options\n");
    restoreSettings();
    EXPECT_EQ(language, 0);
    EXPECT_TRUE(reflectionsEnabled);
}

TEST(SettingsTest, TheLocaleVariablesChooseTheLanguage) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        int language;  // 0 Czech, 1 English
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 1},                 // nothing set: English
        {nullptr, nullptr, "cs_CZ.UTF-8", 0},
        {nullptr, nullptr, "cs", 0},
        {nullptr, nullptr, "cs_CZ@euro", 0},
        {nullptr, nullptr, "cs.ISO-8859-2", 0},
        {nullptr, nullptr, "en_GB.UTF-8", 1},
        {nullptr, nullptr, "C.UTF-8", 1},
        {nullptr, nullptr, "POSIX", 1},
        {nullptr, nullptr, "de_DE.UTF-8", 1},
        {nullptr, nullptr, "csb_PL.UTF-8", 1},          // Kashubian begins with "cs" but is no Czech
        {nullptr, nullptr, "sk_SK.UTF-8", 1},
        {nullptr, "cs_CZ.UTF-8", "en_US.UTF-8", 0},     // LC_MESSAGES before LANG
        {nullptr, "en_US.UTF-8", "cs_CZ.UTF-8", 1},
        {"cs_CZ.UTF-8", "en_US.UTF-8", "en_US.UTF-8", 0},  // LC_ALL before both
        {"C", "cs_CZ.UTF-8", "cs_CZ.UTF-8", 1},
        {"", "cs_CZ.UTF-8", "en_US.UTF-8", 0},          // an empty variable counts as unset
        {"", "", "cs_CZ.UTF-8", 0},
        {"", "", "", 1},
    };
    for (const Case& c : cases) {
        const LocaleVariables locale(c.lcAll, c.lcMessages, c.lang);
        const std::string shown = std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") +
                                  " " + (c.lang ? c.lang : "-");
        EXPECT_EQ(localeLanguage(), c.language) << shown;
    }
}

// Without a language on file the locale's counts as the one on file: the game starts in it and
// writes nothing until the player changes an option; a language on file outweighs the locale.
TEST_F(GameSwitches, WithoutALanguageOnFileTheLocalesIsTakenAndNothingIsWritten) {
    struct Case {
        const char* what;
        const char* contents;  // null: no file
        const char* lang;
        int language;
        bool reflections;
    };
    const Case cases[] = {
        {"no file, Czech desktop", nullptr, "cs_CZ.UTF-8", 0, true},
        {"no file, English desktop", nullptr, "en_US.UTF-8", 1, true},
        {"no language line, Czech desktop", "[options]\nreflections = off\n", "cs_CZ.UTF-8", 0, false},
        {"no language line, German desktop", "[options]\nreflections = off\n", "de_DE.UTF-8", 1, false},
        {"a broken file, Czech desktop", "[options\nlanguage = english\n", "cs_CZ.UTF-8", 0, true},
        {"English on file, Czech desktop", "[options]\nlanguage = english\n", "cs_CZ.UTF-8", 1, true},
        {"Czech on file, English desktop", "[options]\nlanguage = czech\n", "en_US.UTF-8", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LocaleVariables locale(nullptr, nullptr, c.lang);
        TempFolder folder;
        const std::string path = c.contents ? folder.write("settings.ini", c.contents) : folder.file("settings.ini");
        setSettingsPath(path);
        language = 1 - c.language;
        EXPECT_EQ(restoreSettings().language, c.language);
        EXPECT_EQ(language, c.language);
        EXPECT_EQ(reflectionsEnabled, c.reflections);
        keepSettings();
        EXPECT_EQ(std::filesystem::exists(path), c.contents != nullptr);
        if (c.contents) {
            EXPECT_EQ(fileContents(path), c.contents) << "nothing written without a change";
        }
        // The player's change is written, and the language is then on file.
        language = 1 - language;
        keepSettings();
        EXPECT_EQ(readSettings(path).language, language);
    }
}

// A change that cannot be written puts the menu's line up for five seconds of frames.
TEST_F(GameSwitches, AChangeThatCannotBeWrittenPutsUpTheMenuLine) {
    TempFolder folder;
    const std::string blocked = folder.write("blocked", "a file where the folder should be");
    setSettingsPath(blocked + "/settings.ini");
    restoreSettings();
    clearWriteFailures();
    language = 1;
    keepSettings();
    EXPECT_TRUE(writeFailureShown(SettingsWriteFailure, 2.5));
    EXPECT_TRUE(writeFailureShown(SettingsWriteFailure, 2.5));
    EXPECT_FALSE(writeFailureShown(SettingsWriteFailure, 0.03)) << "five seconds are up";
    EXPECT_FALSE(writeFailureShown(SavedGameWriteFailure, 0));
}

TEST_F(GameSwitches, TheFullScreenKindIsReadAndKeptThroughTheGamesOwnWrites) {
    struct Case {
        const char* contents;
        FullscreenKind kind;
    };
    const Case cases[] = {
        {"[options]\nlanguage = english\n", FullscreenKind::Mode},
        {"[options]\nfullscreen = desktop\n", FullscreenKind::Desktop},
        {"[options]\nFullScreen = DESKTOP\nlanguage = english\n", FullscreenKind::Desktop},
        {"[options]\nfullscreen = mode\n", FullscreenKind::Mode},
        {"[options]\nfullscreen = window\n", FullscreenKind::Mode},  // unknown: the default
        {"[display]\nfullscreen = desktop\n", FullscreenKind::Mode},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.write("settings.ini", c.contents);
        EXPECT_EQ(readSettings(path).fullscreen, c.kind) << c.contents;
        // The options change the language; the rewritten file still holds the player's kind.
        setSettingsPath(path);
        EXPECT_EQ(restoreSettings().fullscreen, c.kind) << c.contents;
        language = 1 - language;
        keepSettings();
        EXPECT_EQ(readSettings(path).language, language) << c.contents;
        EXPECT_EQ(readSettings(path).fullscreen, c.kind) << c.contents;
        EXPECT_NE(fileContents(path).find(c.kind == FullscreenKind::Desktop ? "fullscreen = desktop"
                                                                           : "fullscreen = mode"),
                  std::string::npos);
    }
}

TEST_F(GameSwitches, WithoutASettingsPathNothingIsReadOrWrittenAndTheLocaleChooses) {
    for (const char* lang : {"cs_CZ.UTF-8", "en_US.UTF-8"}) {
        const LocaleVariables locale(nullptr, nullptr, lang);
        language = -1;
        reflectionsEnabled = false;
        restoreSettings();
        EXPECT_EQ(language, localeLanguage()) << lang;
        EXPECT_TRUE(reflectionsEnabled);
        language = 1 - language;
        keepSettings();
    }
}

}  // namespace
