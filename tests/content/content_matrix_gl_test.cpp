// Content matrix: the real game started in a copy of the generated data where one file at a time
// is missing, empty or cut in half, shown its menu, put into a new game and played for a few
// hundred frames, each run in a process of its own. Only a missing or broken font may stop it,
// with its message box. Also: a run folder where neither the log nor the saved game can be
// written, and saved games that are garbage, empty or written in exponent notation.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <signal.h>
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

#include "app/window.h"
#include "common/diagnostic_log.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "common/input_state.h"
#include "game/game_flow.h"
#include "game/menu.h"
#include "game/mission_queue.h"
#include "game/startup.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "platform/virtual_keys.h"
#include "support/data_mirror.h"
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
    char firstBoxTitle[32] = {};
};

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
Outcome play(ButtonIndex button) {
    Outcome outcome;
    disableSoundDevice();
    answerMessageBoxesAutomatically(IDYES);
    windowStartup = runStartup;
    menuCursorSource = pointedCursor;
    outcome.opened = openWindow(800, 600, 32, false);
    if (!answeredMessageBoxes().empty())
        std::strncat(outcome.firstBoxTitle, answeredMessageBoxes()[0].title.c_str(), sizeof outcome.firstBoxTitle - 1);
    if (!outcome.opened) return outcome;
    // What is drawn is not looked at here; a small viewport spares the software renderer the
    // pixels and leaves everything else of a frame as it is.
    glViewport(0, 0, 32, 24);
    for (int i = 0; i < menuFrames; ++i) frame();
    outcome.menuShown = !inGame && gameFlow.menuState == MainMenu;
    click(button);
    outcome.playing = inGame;
    outcome.missionNumber = missionQueue.missionNumber;
    for (int i = 0; i < playFrames && inGame; ++i) {
        keyState['E'] = i == 3;
        keyState['W'] = i > 10;
        keyState['A'] = (i / 60) % 2 == 1;
        keyState[VK_SPACE] = i % 20 == 0;
        frame();
        ++outcome.framesPlayed;
    }
    outcome.stillPlaying = inGame;
    return outcome;
}

// Runs play in a child process inside folder (its data/ already laid out) and returns what it
// saw; a crash, a hang of more than five minutes or a lost report fails the test.
Outcome playIn(const std::string& folder, ButtonIndex button, const std::string& logName = "out.out") {
    Outcome result;
    int channel[2];
    if (pipe(channel) != 0) return result;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (chdir(folder.c_str()) != 0) _exit(2);
        openDiagnosticLog(logName.c_str());
        const Outcome outcome = play(button);
        const bool sent = write(channel[1], &outcome, sizeof outcome) == ssize_t(sizeof outcome);
        _exit(sent ? 0 : 3);
    }
    close(channel[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder run;
        ASSERT_TRUE(mirrorFolder("data", run.file("data"), {"levels/save.dat"}));
        writeFile(run.file("data/levels/save.dat"), c.save);
        const Outcome outcome = playIn(run.path, LoadGameButton);
        ASSERT_TRUE(outcome.opened);
        EXPECT_TRUE(outcome.menuShown);
        EXPECT_EQ(outcome.playing, c.resumes);
        if (c.resumes) {
            EXPECT_EQ(outcome.missionNumber, c.missionNumber);
            EXPECT_EQ(outcome.framesPlayed, playFrames);
        }
        // The saved game is read, never rewritten, by loading it.
        EXPECT_EQ(readFile(run.file("data/levels/save.dat")), c.save);
    }
}

}  // namespace
