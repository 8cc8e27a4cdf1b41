// Tests for the main loop: the frame-time rules, the Escape freeze, the minimised spell, the
// quick taps that begin and end between two frames, and the end by a stop signal.
#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "app/input.h"
#include "platform/stop_signals.h"
#include "platform/virtual_keys.h"

namespace {

double fakeClock = 0;
int framesDrawn = 0;

double readFakeClock() { return fakeClock; }
// A loop that never sees its quit would spin for ever; after this many frames the test ends it
// with an exit code no scenario expects, so a broken close fails instead of hanging.
constexpr int runawayFrames = 10000;
constexpr int runawayExitCode = -99;

void countFrame() {
    if (++framesDrawn == runawayFrames) postQuitMessage(runawayExitCode);
}

// The loop with a clock the test sets and a frame that only counts, from a fresh start.
struct FakeLoop {
    double (*savedClock)() = frameClock;
    void (*savedDraw)() = drawFrame;
    FakeLoop() {
        frameClock = readFakeClock;
        drawFrame = countFrame;
        setWindowProcedure(windowProcedure);
        applyPendingReleases();
        std::fill(std::begin(keyState), std::end(keyState), false);
        windowActive = true;
        escapeRequested = false;
        previousClock = 0;
        frameTime = 0;
        framesDrawn = 0;
        discardMessages();
    }
    ~FakeLoop() {
        frameClock = savedClock;
        drawFrame = savedDraw;
        discardMessages();
    }
};

// One step of a scenario: at clock time `at` either a message is queued (and handed over by
// one turn of the loop) or, with no message, one turn is run and must do `turn`.
struct Step {
    double at;
    unsigned message;  // 0: no message, just a turn
    WPARAM wParam;
    LoopTurn turn;
    double frameTime;  // expected after a frame turn
};

void runSteps(const char* name, const std::vector<Step>& steps) {
    int exitCode = -1;
    int frames = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        fakeClock = step.at;
        if (step.message != 0) {
            postMessage(nullptr, step.message, step.wParam, 0);
            ASSERT_EQ(runLoopTurn(exitCode), LoopTurn::message) << name << " step " << i;
            continue;
        }
        ASSERT_EQ(runLoopTurn(exitCode), step.turn) << name << " step " << i;
        if (step.turn == LoopTurn::frame) {
            ++frames;
            EXPECT_DOUBLE_EQ(frameTime, step.frameTime) << name << " step " << i;
        }
        EXPECT_EQ(framesDrawn, frames) << name << " step " << i << ": only frame turns draw";
    }
}

const WPARAM minimised = makeLong(WA_INACTIVE, 1);
const WPARAM restored = makeLong(WA_ACTIVE, 0);

TEST(MainLoopTest, FrameTimeRules) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"first frame 0, then the differences, never clamped",
         {{5000, 0, 0, LoopTurn::frame, 0.0},
          {5016, 0, 0, LoopTurn::frame, 0.016},
          {5050.5, 0, 0, LoopTurn::frame, 0.0345},
          {9050.5, 0, 0, LoopTurn::frame, 4.0}}},
        {"Escape held freezes the picture and the clock",
         {{1000, 0, 0, LoopTurn::frame, 0.0},
          {1020, 0, 0, LoopTurn::frame, 0.02},
          {1030, WM_KEYDOWN, 27, LoopTurn::message, 0},
          {1040, 0, 0, LoopTurn::escapeHeld, 0},
          {4000, 0, 0, LoopTurn::escapeHeld, 0},
          {7000, WM_KEYUP, 27, LoopTurn::message, 0},
          {7010, 0, 0, LoopTurn::frame, 0.0},
          {7040, 0, 0, LoopTurn::frame, 0.03}}},
        {"a minimised spell draws nothing and costs no game time",
         {{200, 0, 0, LoopTurn::frame, 0.0},
          {250, 0, 0, LoopTurn::frame, 0.05},
          {260, WM_ACTIVATE, minimised, LoopTurn::message, 0},
          {270, 0, 0, LoopTurn::inactive, 0},
          {60000, 0, 0, LoopTurn::inactive, 0},
          {60010, WM_ACTIVATE, restored, LoopTurn::message, 0},
          {60020, 0, 0, LoopTurn::frame, 0.0},
          {60045, 0, 0, LoopTurn::frame, 0.025}}},
        {"queued messages are all handed over before a frame",
         {{100, 0, 0, LoopTurn::frame, 0.0},
          {110, WM_KEYDOWN, 'W', LoopTurn::message, 0},
          {120, WM_KEYUP, 'W', LoopTurn::message, 0},
          {130, 0, 0, LoopTurn::frame, 0.03}}},
    };
    for (const Case& c : cases) {
        FakeLoop loop;
        runSteps(c.name, c.steps);
    }
}

TEST(MainLoopTest, EscapeHeldRaisesTheRequestUntilSomeoneClearsIt) {
    FakeLoop loop;
    int exitCode = -1;
    keyState[27] = true;
    EXPECT_EQ(runLoopTurn(exitCode), LoopTurn::escapeHeld);
    EXPECT_TRUE(escapeRequested);
    keyState[27] = false;
    EXPECT_EQ(runLoopTurn(exitCode), LoopTurn::frame);
    EXPECT_TRUE(escapeRequested) << "the frame after the release still sees the request";
}

// Exits 0 when the loop stops at the signal, with a message still queued and no frame after it.
void runUntilAStopSignal() {
    FakeLoop loop;
    catchStopSignals();
    int exitCode = -1;
    if (runLoopTurn(exitCode) != LoopTurn::frame) _exit(3);
    postMessage(nullptr, WM_KEYDOWN, 'A', 0);
    raise(SIGTERM);
    if (runLoopTurn(exitCode) != LoopTurn::stopped) _exit(4);
    // The whole loop ends at once too, with exit code 0.
    if (runMainLoop() != 0 || framesDrawn != 1) _exit(5);
    _exit(0);
}

TEST(MainLoopTest, AStopSignalEndsTheLoopBeforeTheNextMessageOrFrame) {
    // In a process of its own: the signal's handler belongs to the whole process.
    EXPECT_EXIT(runUntilAStopSignal(), ::testing::ExitedWithCode(0), "");
}

TEST(MainLoopTest, CloseEndsTheLoopAfterTheMessagesBeforeIt) {
    FakeLoop loop;
    postMessage(nullptr, WM_KEYDOWN, 'A', 0);
    postMessage(nullptr, WM_CLOSE, 0, 0);
    postMessage(nullptr, WM_KEYDOWN, 'B', 0);
    EXPECT_EQ(runMainLoop(), 0);
    EXPECT_TRUE(keyState['A']);
    EXPECT_TRUE(keyState['B']) << "queued before the quit that the close posted";
    EXPECT_EQ(framesDrawn, 0);

    postQuitMessage(5);
    EXPECT_EQ(runMainLoop(), 5);
}

// The keys the tap scenarios watch, and what each frame saw of them: the letters of those down.
const char watchedKeys[] = {'E', 'W', char(VK_SPACE)};
std::vector<std::string> seenByFrames;
// Like the game taking a press of Space (closing one panel): the frame clears the entry.
bool frameTakesSpace = false;

std::string watchedKeysDown() {
    std::string down;
    for (char key : watchedKeys) {
        if (keyState[int(key)]) down += key;
    }
    return down;
}

void recordFrame() {
    countFrame();
    seenByFrames.push_back(watchedKeysDown());
    if (frameTakesSpace) keyState[VK_SPACE] = false;
}

// A scenario's event: a key message queued behind the others, or (message 0) turns of the loop
// until it has drawn one frame, which hands over every message queued before it.
struct KeyEvent {
    unsigned message;
    WPARAM key;
    LPARAM lParam;
};
constexpr LPARAM autoRepeatBit = LPARAM(1) << 30;
KeyEvent press(char key) { return {WM_KEYDOWN, WPARAM(key), 1}; }
KeyEvent repeat(char key) { return {WM_KEYDOWN, WPARAM(key), 1 | autoRepeatBit}; }
KeyEvent release(char key) { return {WM_KEYUP, WPARAM(key), LPARAM(0xC0000001)}; }
const KeyEvent frame = {0, 0, 0};

void runToFrame(const char* name) {
    int exitCode = -1;
    for (int turn = 0; turn < 100; ++turn) {
        if (runLoopTurn(exitCode) == LoopTurn::frame) return;
    }
    ADD_FAILURE() << name << ": no frame after 100 turns";
}

TEST(MainLoopTest, QuickTapsReachTheNextFrame) {
    struct Case {
        const char* name;
        std::vector<KeyEvent> events;
        std::vector<std::string> seen;  // by each frame, in order
        std::string downAtEnd;          // in keyState after the last frame
        bool takesSpace;
    };
    const Case cases[] = {
        {"a tap within one batch is seen by one frame, then goes up",
         {press('E'), release('E'), frame, frame}, {"E", ""}, "", false},
        {"a release after a frame saw the press acts at once",
         {press('E'), frame, release('E'), frame}, {"E", ""}, "", false},
        {"a tap and a new press in one batch leave the key held",
         {press('W'), release('W'), press('W'), frame, frame, release('W'), frame}, {"W", "W", ""}, "", false},
        {"a second tap after a press a frame saw is held back too",
         {press('W'), frame, release('W'), press('W'), release('W'), frame, frame}, {"W", "W", ""}, "", false},
        {"auto-repeat does not make the release wait",
         {press('W'), frame, repeat('W'), release('W'), frame}, {"W", ""}, "", false},
        {"a tap beside a held key: each key keeps its own release",
         {press('W'), frame, press('E'), release('E'), release('W'), frame, frame}, {"W", "E", ""}, "", false},
        {"a press the frame took stays taken after the held-back release",
         {press(char(VK_SPACE)), release(char(VK_SPACE)), frame, frame}, {" ", ""}, "", true},
        {"a press the frame took is not brought back by auto-repeat",
         {press(char(VK_SPACE)), frame, repeat(char(VK_SPACE)), frame, release(char(VK_SPACE)), frame},
         {" ", "", ""}, "", true},
        {"a key still held after its tapped neighbour stays down",
         {press('W'), press('E'), release('E'), frame, frame}, {"EW", "W"}, "W", false},
    };
    for (const Case& c : cases) {
        FakeLoop loop;
        drawFrame = recordFrame;
        seenByFrames.clear();
        frameTakesSpace = c.takesSpace;
        for (const KeyEvent& event : c.events) {
            if (event.message == 0) {
                runToFrame(c.name);
            } else {
                postMessage(nullptr, event.message, event.key, event.lParam);
            }
        }
        EXPECT_EQ(seenByFrames, c.seen) << c.name;
        EXPECT_EQ(watchedKeysDown(), c.downAtEnd) << c.name;
    }
    frameTakesSpace = false;
}

TEST(MainLoopTest, QuickTapOfEscapeRaisesTheRequestAndLetsTheFramesRun) {
    FakeLoop loop;
    int exitCode = -1;
    postMessage(nullptr, WM_KEYDOWN, VK_ESCAPE, 1);
    postMessage(nullptr, WM_KEYUP, VK_ESCAPE, LPARAM(0xC0000001));
    EXPECT_EQ(runLoopTurn(exitCode), LoopTurn::message);
    EXPECT_EQ(runLoopTurn(exitCode), LoopTurn::message);
    EXPECT_EQ(runLoopTurn(exitCode), LoopTurn::escapeHeld);
    EXPECT_TRUE(escapeRequested);
    EXPECT_EQ(runLoopTurn(exitCode), LoopTurn::frame) << "the tap must not freeze the loop";
    EXPECT_FALSE(keyState[VK_ESCAPE]);
    EXPECT_TRUE(escapeRequested) << "left for the pause menu to take";
}

}  // namespace
