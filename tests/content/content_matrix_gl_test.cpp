// Content matrix: the real game started in a copy of the generated data where one file at a time
// is missing, empty or cut in half, shown its menu, put into a new game and played for a few
// hundred frames, each run in a process of its own. Only a missing or broken font may stop it,
// with its message box. Also: every reader handed a FIFO, /dev/zero, a sparse 8 GB file or a file
// over its cap; a run folder where neither the log nor the saved game can be written, and saved
// games that are garbage, empty, not finite or written in exponent notation.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/settings.h"
#include "app/window.h"
#include "common/diagnostic_log.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "common/input_state.h"
#include "common/regular_file.h"
#include "game/game_flow.h"
#include "game/menu.h"
#include "game/mission_queue.h"
#include "game/startup.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "platform/virtual_keys.h"
#include "resources/glyph_font.h"
#include "support/data_mirror.h"
#include "support/irregular_paths.h"
#include "support/sound_device.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int menuFrames = 5;
constexpr int playFrames = 200;

// What the child process saw; plain data, sent back through a pipe.
struct Outcome {
    bool opened = false;
    bool menuShown = false;
    bool playing = false;      // in the game after the menu's button
    int framesPlayed = 0;
    bool stillPlaying = false;  // in the game after the last frame (Escape is never pressed)
    int missionNumber = -1;
    int finalMenuState = -1;
    int finalMissionNumber = -1;
    long peakKilobytes = 0;  // the child's largest address space (VmPeak)
    char firstBoxTitle[32] = {};
    char firstBoxText[160] = {};
};

// How a child runs: the frames it plays after the button, the settings file it reads (none when
// empty), the address space it may take (no limit at 0) and how long it may take.
struct ChildRun {
    int frames = playFrames;
    const char* settingsFile = "";
    long long addressSpaceLimit = 0;
    std::chrono::seconds watchdog = std::chrono::minutes(5);
};

long peakKilobytesOfThisProcess() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmPeak:", 0) == 0) return std::atol(line.c_str() + 7);
    return 0;
}

CursorPoint menuPoint;
bool pointedCursor(CursorPoint& point, int, int) {
    point = menuPoint;
    return true;
}

void frame() {
    frameTime = 0.03;
    gameFlow.runFrame();
    swapBuffers(gameWindow.window);
}

// A click released over the button, seen by the next frame, and one more frame to act on it.
void click(ButtonIndex index) {
    const MenuButton& b = gameFlow.buttons[index];
    menuPoint = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    mouseClicked = true;
    frame();
    frame();
}

// In the child: start the game, show the menu, press the button and play: the engine started,
// full throttle, turning now and then, every panel dismissed with Space.
Outcome play(ButtonIndex button, const ChildRun& how) {
    Outcome outcome;
    disableSoundDevice();
    answerMessageBoxesAutomatically(IDYES);
    if (*how.settingsFile) {
        // On a Czech desktop: a settings file that names no language (or is refused) leaves the
        // game in Czech, whose files the cases take apart.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "cs_CZ.UTF-8", 1);
        setSettingsPath(how.settingsFile);
        restoreSettings();
    }
    windowStartup = runStartup;
    menuCursorSource = pointedCursor;
    outcome.opened = openWindow(800, 600, 32, false);
    if (!answeredMessageBoxes().empty()) {
        std::strncat(outcome.firstBoxTitle, answeredMessageBoxes()[0].title.c_str(), sizeof outcome.firstBoxTitle - 1);
        std::strncat(outcome.firstBoxText, answeredMessageBoxes()[0].text.c_str(), sizeof outcome.firstBoxText - 1);
    }
    if (!outcome.opened) return outcome;
    // What is drawn is not looked at here; a small viewport spares the software renderer the
    // pixels and leaves everything else of a frame as it is.
    glViewport(0, 0, 32, 24);
    for (int i = 0; i < menuFrames; ++i) frame();
    outcome.menuShown = !inGame && gameFlow.menuState == MainMenu;
    click(button);
    outcome.playing = inGame;
    outcome.missionNumber = missionQueue.missionNumber;
    for (int i = 0; i < how.frames && (inGame || gameFlow.menuState == CreditsScreen); ++i) {
        keyState['E'] = i == 3;
        keyState['W'] = i > 10;
        keyState['A'] = (i / 60) % 2 == 1;
        keyState[VK_SPACE] = i % 20 == 0;
        frame();
        ++outcome.framesPlayed;
    }
    outcome.stillPlaying = inGame;
    outcome.finalMenuState = gameFlow.menuState;
    outcome.finalMissionNumber = missionQueue.missionNumber;
    return outcome;
}

// Runs play in a child process inside folder (its data/ already laid out) and returns what it
// saw; a crash, a hang past the watchdog (five minutes unless how says otherwise) or a lost
// report fails the test.
Outcome playIn(const std::string& folder, ButtonIndex button, const std::string& logName = "out.out",
               const ChildRun& how = ChildRun()) {
    Outcome result;
    int channel[2];
    if (pipe(channel) != 0) return result;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (chdir(folder.c_str()) != 0) _exit(2);
        if (how.addressSpaceLimit > 0) {
            const rlimit limit = {rlim_t(how.addressSpaceLimit), rlim_t(how.addressSpaceLimit)};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(4);
        }
        openDiagnosticLog(logName.c_str());
        Outcome outcome = play(button, how);
        outcome.peakKilobytes = peakKilobytesOfThisProcess();
        const bool sent = write(channel[1], &outcome, sizeof outcome) == ssize_t(sizeof outcome);
        _exit(sent ? 0 : 3);
    }
    close(channel[1]);
    const auto deadline = std::chrono::steady_clock::now() + how.watchdog;
    int status = 0;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "the game hung";
    }
    const bool received = read(channel[0], &result, sizeof result) == ssize_t(sizeof result);
    close(channel[0]);
    EXPECT_TRUE(received && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the game's process "
        << (WIFSIGNALED(status) ? "died of signal " + std::to_string(WTERMSIG(status)) : std::string("failed"));
    return result;
}

// Every file of the generated data, relative to data/, in a stable order.
std::vector<std::string> dataFiles() {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it("data", error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().filename() != ".generated")
            files.push_back(fs::relative(it->path(), "data").generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

enum class Damage { missing, empty, cutInHalf };
const char* damageName(Damage damage) {
    return damage == Damage::missing ? "missing" : damage == Damage::empty ? "empty" : "cut in half";
}

class ContentMatrixGlTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ContentMatrixGlTest, TheGameStartsAndPlaysWithTheFileMissingEmptyOrCutInHalf) {
    const std::string& file = GetParam();
    const std::string original = readFile("data/" + file);
    // The font is the one file the game cannot go without: it says so in a box and stops.
    const bool mayStop = file.rfind("fonts/", 0) == 0 && file.size() > 4 && file.substr(file.size() - 4) == ".ttf";
    for (Damage damage : {Damage::missing, Damage::empty, Damage::cutInHalf}) {
        SCOPED_TRACE(file + " " + damageName(damage));
        TempFolder run;
        ASSERT_TRUE(mirrorFolder("data", run.file("data"), {file, "levels/save.dat"}));
        if (damage == Damage::empty) writeFile(run.file("data/" + file), "");
        if (damage == Damage::cutInHalf) writeFile(run.file("data/" + file), original.substr(0, original.size() / 2));
        const Outcome outcome = playIn(run.path, NewGameButton);
        if (!outcome.opened) {
            EXPECT_TRUE(mayStop) << "the game did not start";
            EXPECT_STREQ(outcome.firstBoxTitle, "ERROR") << "a stop without its message box";
            continue;
        }
        EXPECT_TRUE(outcome.menuShown);
        EXPECT_TRUE(outcome.playing) << "New game did not start the game";
        EXPECT_EQ(outcome.framesPlayed, playFrames);
    }
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(DataFiles, ContentMatrixGlTest, ::testing::ValuesIn(dataFiles()), testName);

// The largest address space a child may take while a reader is handed endless or huge files: a
// whole startup needs well under it, and swallowing /dev/zero or an 8 GB file would not fit.
constexpr long long unboundedChildAddressSpace = 3LL << 30;

// One file of every reader, relative to the run folder, and the log line its refusal writes.
struct ReaderFile {
    const char* reader;
    const char* path;
    bool text;            // capped at textFileCap
    const char* logLine;  // the refusal's line begins so, followed by the path
};
const ReaderFile readerFiles[] = {
    {"saved game", "data/levels/save.dat", true, "Saved game "},
    {"script", "data/levels/czech/tutorial.dat", true, "FILE : "},
    {"scenery file", "data/data.txt", true, "Scenery file "},
    {"settings", "settings.ini", true, "Settings "},
    {"sound", "data/sounds/button.wav", false, "Sound "},
    {"tune", "data/musics/menu.mp3", false, "Sound "},
    {"model", "data/models/molo.ASE", false, "Model "},
    {"picture", "data/textures/hud/hud.bmp", false, "Picture "},
    {"heightmap", "data/textures/heightmap4.bmp", false, "Terrain "},
};
const ReaderFile levelsFile = {"levels file", "data/levels/levels_czech.dat", true, "Levels file "};
const ReaderFile fontFile = {"font", "data/fonts/font.ttf", false, "Font "};

// A run folder with the generated data in which the given reader files take the form.
bool unboundedRun(const TempFolder& run, const std::vector<const ReaderFile*>& files, Unbounded form) {
    std::vector<std::string> leftOut = {"levels/save.dat"};
    for (const ReaderFile* file : files)
        if (std::strncmp(file->path, "data/", 5) == 0) leftOut.push_back(file->path + 5);
    if (!mirrorFolder("data", run.file("data"), leftOut)) return false;
    for (const ReaderFile* file : files) {
        const std::string original = std::strncmp(file->path, "data/", 5) == 0 ? readFile(file->path) : "";
        const std::string unit = original.empty() ? std::string("[options]\nlanguage = english\n") : original;
        if (!makeUnboundedFile(run.file(file->path), form, textFileCap, unit)) return false;
    }
    return true;
}

bool loggedRefusal(const std::string& log, const ReaderFile& file) {
    return log.find(std::string(file.logLine) + file.path + (file.logLine[0] == 'F' && file.logLine[1] == 'I'
                                                                  ? " failed !" : " refused: ")) != std::string::npos;
}

class ContentMatrixUnboundedGlTest : public ::testing::TestWithParam<Unbounded> {};

// Every reader at once is handed a FIFO without a writer, a link to /dev/zero, a sparse 8 GB file
// and, for text files, a file one byte over the cap, in a child with a watchdog and a limit on its
// address space: nothing waits, nothing is swallowed, each refusal is one log line, and the game
// goes on as it does for missing files. The tutorial's script refused, New game goes on to the
// first mission and plays. The levels file refused ends the game when a saved game is loaded:
// the credits. The font refused stops the game with its box.
TEST_P(ContentMatrixUnboundedGlTest, EveryReaderRefusesItAndTheGameGoesOn) {
    const Unbounded form = GetParam();
    ChildRun how;
    how.frames = 20;
    how.settingsFile = "settings.ini";
    how.addressSpaceLimit = unboundedChildAddressSpace;
    how.watchdog = std::chrono::seconds(120);

    std::vector<const ReaderFile*> files;
    for (const ReaderFile& file : readerFiles)
        if (file.text || form != Unbounded::OverCap) files.push_back(&file);
    {
        SCOPED_TRACE("every reader but the levels file and the font, New game");
        TempFolder run;
        ASSERT_TRUE(unboundedRun(run, files, form));
        const Outcome outcome = playIn(run.path, NewGameButton, "out.out", how);
        ASSERT_TRUE(outcome.opened);
        EXPECT_TRUE(outcome.menuShown);
        EXPECT_TRUE(outcome.playing);
        EXPECT_EQ(outcome.finalMissionNumber, 1) << "the refused tutorial is an empty mission";
        EXPECT_EQ(outcome.framesPlayed, how.frames);
        EXPECT_TRUE(outcome.stillPlaying);
        const std::string log = readFile(run.file("out.out"));
        for (const ReaderFile* file : files) EXPECT_TRUE(loggedRefusal(log, *file)) << file->reader << "\n" << log;
        std::printf("[ FIGURES  ] %s: the child's address space peaked at %ld MiB\n", unboundedName(form),
                    outcome.peakKilobytes / 1024);
        std::fflush(stdout);  // before the next fork, which would copy what is left in the buffer
    }
    {
        SCOPED_TRACE("the levels file, Load game");
        TempFolder run;
        ASSERT_TRUE(unboundedRun(run, {&levelsFile}, form));
        writeFile(run.file("data/levels/save.dat"), "2\n4270\n5\n1080\n0\n200\n0\n");
        const Outcome outcome = playIn(run.path, LoadGameButton, "out.out", how);
        ASSERT_TRUE(outcome.opened);
        EXPECT_TRUE(outcome.menuShown);
        EXPECT_EQ(outcome.finalMenuState, CreditsScreen) << "the game ends as without a levels file";
        EXPECT_TRUE(loggedRefusal(readFile(run.file("out.out")), levelsFile)) << readFile(run.file("out.out"));
    }
    if (form != Unbounded::OverCap) {
        SCOPED_TRACE("the font");
        TempFolder run;
        ASSERT_TRUE(unboundedRun(run, {&fontFile}, form));
        const Outcome outcome = playIn(run.path, NewGameButton, "out.out", how);
        EXPECT_FALSE(outcome.opened);
        EXPECT_STREQ(outcome.firstBoxTitle, "ERROR");
        EXPECT_STREQ(outcome.firstBoxText, fontFileFailure);
        EXPECT_TRUE(loggedRefusal(readFile(run.file("out.out")), fontFile)) << readFile(run.file("out.out"));
    }
}

std::string formName(const ::testing::TestParamInfo<Unbounded>& info) {
    static const char* const names[] = {"Fifo", "DevZero", "Sparse8G", "OverCap"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Forms, ContentMatrixUnboundedGlTest,
                         ::testing::Values(Unbounded::Fifo, Unbounded::DevZero, Unbounded::Sparse8G, Unbounded::OverCap),
                         formName);

// Neither the log nor the saved game can be written: out.out and the saved game's name are
// folders, which no writer can replace, whoever runs the test (permissions do not stop root).
TEST(ContentMatrixRunFolderGlTest, ARunFolderThatCannotBeWrittenStillPlays) {
    TempFolder run;
    ASSERT_TRUE(mirrorFolder("data", run.file("data"), {"levels/save.dat"}));
    ASSERT_EQ(mkdir(run.file("out.out").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(run.file("data/levels/save.dat").c_str(), 0755), 0);
    const Outcome outcome = playIn(run.path, NewGameButton);
    ASSERT_TRUE(outcome.opened);
    EXPECT_TRUE(outcome.menuShown);
    EXPECT_TRUE(outcome.playing);
    EXPECT_EQ(outcome.framesPlayed, playFrames);
    EXPECT_TRUE(fs::is_directory(run.file("data/levels/save.dat")));
}

TEST(ContentMatrixRunFolderGlTest, SavedGamesThatAreGarbageEmptyOrInExponentNotation) {
    struct Case {
        const char* name;
        std::string save;
        bool resumes;        // Load game starts a mission; otherwise the menu stays
        int missionNumber;   // the mission resumed
    };
    const Case cases[] = {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\x00\x00garbage\xff\xfe", 20), false, 0},
        {"empty", "", false, 0},
        {"first line not a number", "mission two\n1\n2\n3\n4\n5\n6\n", false, 0},
        // The boat's place in exponent notation, as the stream writes large and tiny numbers.
        {"exponent notation", "1\n4.27e+003\n5e-001\n1.08e+003\n0\n2e+002\n0\n", true, 1},
        {"lines missing", "2\n4270\n", true, 2},
        // What is no finite float reads as 0: the boat starts at the map's corner, not nowhere.
        {"not finite", "1\nnan\ninf\n-inf\n0\n1e39\n0\n", true, 1},
        {"a byte-order mark", "\xEF\xBB\xBF" "2\r\n4270\r\n5\r\n1080\r\n0\r\n200\r\n0\r\n", true, 2},
        // Numbers the levels file has no line for end the game: the credits.
        {"negative mission number", "-3\n4270\n5\n1080\n0\n200\n0\n", true, -3},
        {"huge mission number", "99999999999\n4270\n5\n1080\n0\n200\n0\n", true, 1000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder run;
        ASSERT_TRUE(mirrorFolder("data", run.file("data"), {"levels/save.dat"}));
        writeFile(run.file("data/levels/save.dat"), c.save);
        const Outcome outcome = playIn(run.path, LoadGameButton);
        ASSERT_TRUE(outcome.opened);
        EXPECT_TRUE(outcome.menuShown);
        // A mission the levels file has no line for is the end of the game, in the frame after the load.
        const bool ended = c.missionNumber < 0 || c.missionNumber > 100;
        EXPECT_EQ(outcome.playing, c.resumes && !ended);
        if (c.resumes) {
            EXPECT_EQ(outcome.missionNumber, c.missionNumber);
            EXPECT_EQ(outcome.framesPlayed, playFrames);
            EXPECT_EQ(outcome.finalMenuState == CreditsScreen, ended);
            EXPECT_EQ(outcome.stillPlaying, !ended);
        }
        // The saved game is read, never rewritten, by loading it.
        EXPECT_EQ(readFile(run.file("data/levels/save.dat")), c.save);
    }
}

}  // namespace
