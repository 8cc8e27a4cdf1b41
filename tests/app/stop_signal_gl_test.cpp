// End-to-end test of the stop signals on the real executable: SIGTERM or SIGINT sent in the menu,
// in a mission, in the middle of a save (the game stopped between the temporary's creation and
// its rename), while the full-screen question is shown, and in the window that the question's
// Yes opens. Each time the game must end within a second, by that signal, with no box left on the
// screen, and with the settings and the saved game whole: as they were, or, for the save that was
// being written, that very file.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "resources/texture_loader.h"
#include "support/data_mirror.h"
#include "support/game_process.h"
#include "support/screen_grab.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"
#include "support/x_player.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

const char settingsText[] = "[options]\nlanguage = english\nreflections = off\n";
const char savedText[] = "1\n6420\n1.5\n3272\n0\n90\n0\n";

// How the game ended after the signal: by which signal (0: it exited), and how long it took.
struct Ending {
    bool ended = false;
    int signal = 0;
    double seconds = 0;
};

// Waits up to five seconds for the game to end (then kills it), timing from the given moment.
Ending waitForEnding(pid_t game, Clock::time_point from) {
    Ending ending;
    const auto deadline = from + seconds(5);
    int status = 0;
    while (Clock::now() < deadline) {
        if (waitpid(game, &status, WNOHANG) == game) {
            ending.ended = true;
            ending.seconds = std::chrono::duration<double>(Clock::now() - from).count();
            ending.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            return ending;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(game, SIGKILL);
    waitpid(game, &status, 0);
    return ending;
}

int temporariesIn(const std::string& folder) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        count += entry.path().filename().string().find(".partial-") != std::string::npos;
    return count;
}

// A saved game as the game writes it: seven lines of numbers, the mission first.
bool isWholeSave(const std::string& text) {
    int lines = 0;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        char* rest = nullptr;
        std::strtod(line.c_str(), &rest);
        if (line.empty() || *rest != '\0') return false;
        ++lines;
    }
    return lines == 7 && start == text.size() && std::atoi(text.c_str()) >= 1;
}

class StopSignalGlTest : public ::testing::Test {
protected:
    const char* binary = std::getenv("GAME_BINARY");
    TempFolder run;
    BitmapImage menuPicture;
    pid_t game = -1;

    void SetUp() override {
        ASSERT_NE(binary, nullptr) << "GAME_BINARY is not set";
        ASSERT_TRUE(decodeBitmap("data/textures/hud/pozadi.bmp", menuPicture));
        ASSERT_TRUE(mirrorFolder("data", run.file("data"), {"levels/save.dat"}));
        setenv("XDG_CONFIG_HOME", run.file("config").c_str(), 1);
        setenv("XDG_DATA_HOME", run.file("share").c_str(), 1);
        run.write("config/baycourier/settings.ini", settingsText);
    }

    void TearDown() override {
        if (game > 0) waitForExit(game, seconds(0));
    }

    std::string settings() const { return fileContents(run.file("config/baycourier/settings.ini")); }
    std::string save() const { return fileContents(run.file("data/levels/save.dat")); }

    // The menu is up in the top-left 800 x 600 pixels.
    bool menuShown(Display* display) {
        ScreenShot last;
        return waitForScreen(display, seconds(120), last,
                             [&](const ScreenShot& s) { return shareShowing(s, menuPicture) > 0.9; });
    }

    // Sends the signal and checks the ending and the kept files; expectedSave is the saved game
    // the game must leave (empty: check only that it is whole).
    void expectStopped(int signal, const char* state, const std::string& expectedSave) {
        const auto sent = Clock::now();
        ASSERT_EQ(kill(game, signal), 0);
        checkEnding(waitForEnding(game, sent), signal, state, expectedSave);
    }

    void checkEnding(const Ending& ending, int signal, const char* state, const std::string& expectedSave) {
        game = -1;
        ASSERT_TRUE(ending.ended) << state << ": the game was still running five seconds after the signal";
        std::printf("%s: ended %.3f s after signal %d\n", state, ending.seconds, signal);
        EXPECT_LT(ending.seconds, 1.0) << state;
        EXPECT_EQ(ending.signal, signal) << state << ": the game must end by the signal it was sent";
        EXPECT_EQ(settings(), settingsText) << state;
        if (expectedSave.empty())
            EXPECT_TRUE(isWholeSave(save())) << state << ": " << save();
        else
            EXPECT_EQ(save(), expectedSave) << state;
        EXPECT_EQ(temporariesIn(run.file("data/levels")), 0) << state;
        EXPECT_EQ(temporariesIn(run.file("config/baycourier")), 0) << state;
    }
};

TEST_F(StopSignalGlTest, InTheMenuAndInAMissionTheGameEndsWithinASecond) {
    struct Case {
        const char* state;
        int signal;
        bool loadGame;  // Load game first: mission 1 of the saved game is played
    };
    const Case cases[] = {{"menu", SIGTERM, false}, {"mission", SIGINT, true}};
    for (const Case& c : cases) {
        run.write("data/levels/save.dat", savedText);
        GameOnDisplay played(800, 600, binary, run.path);
        ASSERT_EQ(played.failure, "") << c.state;
        game = played.game;
        ASSERT_TRUE(menuShown(played.display)) << c.state << ": no menu";
        if (c.loadGame) {
            ASSERT_TRUE(played.player.send("mousemove 625 361 click 1"));
            ScreenShot last;
            ASSERT_TRUE(waitForScreen(played.display, seconds(60), last,
                                      [&](const ScreenShot& s) { return panelShare(s) > 0.6; }))
                << "Load game did not start the saved mission";
        }
        expectStopped(c.signal, c.state, savedText);
    }
}

TEST_F(StopSignalGlTest, DuringASaveTheSaveIsWrittenWholeAndTheGameEnds) {
    // A campaign of empty missions: from New game on, every frame begins the next mission, and
    // each beginning writes the saved game.
    const fs::path levels = run.file("data/levels");
    std::string lines;
    for (int i = 0; i < 5000; ++i) lines += "data/levels/english/empty.dat\n";
    for (const char* name : {"levels_eng.dat", "levels_czech.dat", "english/tutorial.dat", "czech/tutorial.dat"})
        fs::remove(levels / name);
    run.write("data/levels/levels_eng.dat", lines);
    run.write("data/levels/levels_czech.dat", lines);
    run.write("data/levels/english/tutorial.dat", "");
    run.write("data/levels/czech/tutorial.dat", "");
    run.write("data/levels/english/empty.dat", "");

    GameOnDisplay played(800, 600, binary, run.path);
    ASSERT_EQ(played.failure, "");
    game = played.game;
    ASSERT_TRUE(menuShown(played.display)) << "no menu";
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, levels.c_str(), IN_CREATE), 0);
    ASSERT_TRUE(played.player.send("mousemove 625 331 click 1"));

    // Each new temporary is a save begun: the game is stopped at once, and when the temporary is
    // still there the save is under way. (Stopped after its rename, the game goes on to the next.)
    ino_t writing = 0;
    int savesSeen = 0;
    const auto deadline = Clock::now() + seconds(60);
    while (!writing && Clock::now() < deadline) {
        pollfd readable = {watch, POLLIN, 0};
        if (poll(&readable, 1, 100) <= 0) continue;
        alignas(inotify_event) char buffer[4096];
        const ssize_t got = read(watch, buffer, sizeof buffer);
        std::string temporary;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len && std::string(event->name).rfind("save.dat.partial-", 0) == 0) temporary = event->name;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
        if (temporary.empty()) continue;
        ++savesSeen;
        ASSERT_EQ(kill(game, SIGSTOP), 0);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, WUNTRACED), game);
        ASSERT_TRUE(WIFSTOPPED(status));
        struct stat info;
        if (lstat((levels / temporary).c_str(), &info) == 0) {
            writing = info.st_ino;
            break;
        }
        ASSERT_EQ(kill(game, SIGCONT), 0);
    }
    close(watch);
    ASSERT_NE(writing, ino_t(0)) << "no save caught under way in " << savesSeen << " saves";
    std::printf("the game stopped in the middle of save %d\n", savesSeen);

    const auto sent = Clock::now();
    ASSERT_EQ(kill(game, SIGTERM), 0);
    ASSERT_EQ(kill(game, SIGCONT), 0);
    checkEnding(waitForEnding(played.game, sent), SIGTERM, "save", "");
    // The file the interrupted save was writing is the saved game now: the save was finished.
    struct stat saved;
    ASSERT_EQ(stat((levels / "save.dat").c_str(), &saved), 0);
    EXPECT_EQ(saved.st_ino, writing);
}

TEST_F(StopSignalGlTest, WhileTheFullScreenQuestionIsShownTheGameEndsAndTheBoxGoes) {
    struct Case {
        const char* state;
        bool answerYes;  // Return on the box first: the game plays in a window, and is ended there
    };
    const Case cases[] = {{"question", false}, {"window after Yes", true}};
    for (const Case& c : cases) {
        run.write("data/levels/save.dat", savedText);
        // No 800 x 600 mode, so the game asks; the machine's fonts let a box be shown.
        VirtualDisplay screen(1024, 768);
        ASSERT_FALSE(screen.name.empty()) << screen.failure;
        Display* display = XOpenDisplay(screen.name.c_str());
        ASSERT_NE(display, nullptr);
        int errorPipe[2];
        ASSERT_EQ(pipe(errorPipe), 0);
        game = startGame(binary, run.path, screen.name, {}, errorPipe[1]);
        close(errorPipe[1]);
        ASSERT_GT(game, 0);
        Window box = 0;
        const auto deadline = Clock::now() + seconds(60);
        while (!box && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            box = findGameMessageBox(display);
        }
        ASSERT_NE(box, 0u) << "no question box on the screen (a box needs the X fonts of xfonts-base)";
        if (c.answerYes) {
            // The keys go to the window under the pointer; Return is the box's Yes.
            XWindowAttributes where = {};
            XGetWindowAttributes(display, box, &where);
            ASSERT_TRUE(XPlayer(screen.name).send("mousemove " + std::to_string(where.x + where.width / 2) + " " +
                                                  std::to_string(where.y + where.height / 2) + " key Return"));
            ASSERT_NE(waitForGameWindow(display, seconds(60)), 0u) << "Yes did not open the game's window";
            EXPECT_EQ(findGameMessageBox(display), 0u);
        }

        expectStopped(SIGTERM, c.state, savedText);
        EXPECT_EQ(findGameMessageBox(display), 0u) << c.state << ": the question's box outlived the game";
        EXPECT_EQ(findGameWindow(display), 0u) << c.state;
        // Not blocking: a box process that outlived the game would hold the pipe open.
        fcntl(errorPipe[0], F_SETFL, O_NONBLOCK);
        std::string errors;
        char buffer[512];
        for (ssize_t got; (got = read(errorPipe[0], buffer, sizeof buffer)) > 0;) errors.append(buffer, size_t(got));
        close(errorPipe[0]);
        // The question was asked and shown, and no other box followed it.
        EXPECT_NE(errors.find("Bay Courier: The Requested Fullscreen Mode Is Not Supported By\n"), std::string::npos)
            << c.state << ": " << errors;
        EXPECT_EQ(errors.find("could not be shown"), std::string::npos) << c.state << ": " << errors;
        EXPECT_EQ(errors.find("Program Will Now Close."), std::string::npos) << c.state << ": " << errors;
        XCloseDisplay(display);
    }
}

}  // namespace
