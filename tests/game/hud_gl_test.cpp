// OpenGL tests for the HUD and the message panel, drawn over an empty frame in a real window.
#include "game/hud.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <cstdlib>
#include <cstring>

#include "common/frame_time.h"
#include "common/game_flags.h"
#include "common/input_state.h"
#include "common/write_failures.h"
#include "game/game_flow.h"
#include "game/menu.h"
#include "game/mission_queue.h"
#include "game/mission_start.h"
#include "game/saved_game.h"
#include "game/mission_script.h"
#include "physics/boat.h"
#include "resources/glyph_font.h"
#include "resources/texture_loader.h"
#include "support/data_mirror.h"
#include "support/gl_window.h"
#include "support/temp_folder.h"
#include "support/test_run_folder.h"
#include "support/working_folder.h"
#include "world/camera.h"
#include "world/scene.h"

namespace {

constexpr int keyF2 = 113, keyTab = 9, keyG = 'G', keyR = 'R';

// The window, the game's fonts and the HUD pictures from the generated content, once.
bool hudReady() {
    static const bool ready = [] {
        if (!openTestWindow() || !createGameFonts()) return false;
        const int first = nextTextureSlot;
        loadHudTextures();
        return nextTextureSlot == first + 10;
    }();
    return ready;
}

// A calm in-game frame: the boat mid-bay at rest, a full clock and condition, no keys held.
void resetGame() {
    std::memset(keyState, 0, sizeof keyState);
    frameTime = 0.01;
    missionQueue.timeLeft = 600;
    playerBoat.position = Vector3(4096, 0, 4096);
    playerBoat.speed = 0;
    playerBoat.boatCondition = 100;
    playerBoat.collisionFlag = false;
    camera.eyeX = 4096;
    camera.eyeZ = 4096;
    camera.yaw = 0;
    camera.groundHeight = -9;
    for (std::string& line : hud.goalLines) line.clear();
}

// Over a mid-grey frame, so black text shows wherever it reaches, on a panel or off it.
std::vector<std::uint8_t> drawHudFrame() {
    glClearColor(0.5f, 0.5f, 0.5f, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    loadOverlayFrame();
    glEnable(GL_TEXTURE_2D);
    drawHud();
    return readBackBuffer();
}

struct Ink {
    int pixels = 0;
    int lastX = -1;
};
// Pixels in the box [x0, x1] x [y0, y1] that match the test.
template <typename Test>
Ink inkIn(const std::vector<std::uint8_t>& frame, int x0, int y0, int x1, int y1, Test test) {
    Ink ink;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (test(pixelAt(frame, x, y))) {
                ++ink.pixels;
                ink.lastX = std::max(ink.lastX, x);
            }
    return ink;
}
bool red(Rgb p) { return p.r > 150 && p.g < 80 && p.b < 80; }
// Black or dark grey text; the panels' navy border is bluer than this.
bool dark(Rgb p) { return p.r < 60 && p.g < 60 && p.b < 60; }
// Anything but the grey of the empty frame.
bool painted(Rgb p) { return std::abs(p.r - 127) > 12 || std::abs(p.g - 127) > 12 || std::abs(p.b - 127) > 12; }

// A box around the ink of the given colour in a frame; empty (x0 > x1) without any.
struct InkBox {
    int x0 = 800, y0 = 600, x1 = -1, y1 = -1;
};
template <typename Test>
InkBox inkBox(const std::vector<std::uint8_t>& frame, Test test, int top = 0, int bottom = 599) {
    InkBox box;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < 800; ++x)
            if (test(pixelAt(frame, x, y))) {
                box.x0 = std::min(box.x0, x);
                box.x1 = std::max(box.x1, x);
                box.y0 = std::min(box.y0, y);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}

// A save at a mission start that fails, here at a file-size limit as on a full disk, keeps the
// saved game there was and shows the red line at (300, 440) for five seconds of frames, in the
// player's language, below every fixed text of the HUD and above the dashboard.
TEST(HudGlTest, ASaveThatFailsShowsTheRedLineForFiveSeconds) {
    ASSERT_TRUE(hudReady());
    TestRunFolder run;
    ASSERT_TRUE(run.ready);
    const std::string previous = "3\n100\n0\n200\n0\n90\n0\n";
    run.folder.write("data/levels/save.dat", previous);
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang == 0 ? "Czech" : "English");
        language = lang;
        clearWriteFailures();
        resetGame();
        // No line after a save that works.
        missionQueue.missionNumber = 2;
        advanceMission();
        EXPECT_EQ(inkIn(drawHudFrame(), 300, 420, 700, 450, red).pixels, 0);
        run.folder.write("data/levels/save.dat", previous);

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit fileLimit;
        getrlimit(RLIMIT_FSIZE, &fileLimit);
        rlimit small = fileLimit;
        small.rlim_cur = 10;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        missionQueue.missionNumber = 3;
        advanceMission();
        setrlimit(RLIMIT_FSIZE, &fileLimit);
        std::signal(SIGXFSZ, SIG_DFL);
        EXPECT_EQ(fileContents(savedGamePath), previous);

        resetGame();
        frameTime = 1.0;
        for (int second = 0; second < 6; ++second) {
            SCOPED_TRACE("frame " + std::to_string(second));
            const auto frame = drawHudFrame();
            // Between the playing-area warning and the dashboard, whose pictures have red of their own.
            const InkBox line = inkBox(frame, red, 320, 471);
            if (second == 5) {
                EXPECT_GT(line.x0, line.x1) << "the line stays five seconds";
                continue;
            }
            // The line's own place, and nothing else red in that band.
            EXPECT_GE(line.x0, 300);
            EXPECT_LE(line.x0, 303);
            EXPECT_GE(line.y0, 425);
            EXPECT_LE(line.y1, 445);
            EXPECT_GT(line.x1, 450);
            EXPECT_LT(line.x1, 600);
            EXPECT_GT(inkIn(frame, 300, 420, 600, 450, red).pixels, 150);
        }
    }
    // Clear of the playing-area warning, the lowest fixed text above it.
    resetGame();
    playerBoat.position = Vector3(9000, 0, 4096);
    showWriteFailure(SavedGameWriteFailure);
    const auto frame = drawHudFrame();
    EXPECT_GT(inkIn(frame, 300, 290, 700, 317, red).pixels, 50);
    EXPECT_EQ(inkIn(frame, 300, 318, 700, 424, red).pixels, 0) << "the warning and the line stay apart";
    language = 0;
    clearWriteFailures();
}

// The menu's line for settings that could not be written: red, where no button and no text of
// any menu state lies, for five seconds of frames.
TEST(HudGlTest, TheMenuLineForUnwrittenSettingsIsClearOfEveryButton) {
    ASSERT_TRUE(hudReady());
    setupMenu();
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang == 0 ? "Czech" : "English");
        language = lang;
        clearWriteFailures();
        showWriteFailure(SettingsWriteFailure);
        frameTime = 2.5;
        for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
            glClearColor(0.5f, 0.5f, 0.5f, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            loadOverlayFrame();
            glEnable(GL_TEXTURE_2D);
            drawMenuNotices();
            const InkBox line = inkBox(readBackBuffer(), red);
            if (frameNumber == 2) {
                EXPECT_GT(line.x0, line.x1) << "gone after five seconds";
                continue;
            }
            ASSERT_LE(line.x0, line.x1) << "no line";
            EXPECT_GE(line.x0, settingsFailureX);
            EXPECT_LE(line.y1, settingsFailureY + 5);
            for (const MenuButton& b : gameFlow.buttons) {
                const bool apart = line.x1 < b.left || line.x0 > b.right || line.y1 < b.top || line.y0 > b.bottom;
                EXPECT_TRUE(apart) << "the line meets the button " << b.captionEnglish;
            }
            // The questions, the options and "Mission failed" print above y 320.
            EXPECT_GT(line.y0, 320);
        }
    }
    language = 0;
}

GLint wrapOf(int slot) {
    GLint s = 0, t = 0;
    glBindTexture(GL_TEXTURE_2D, textureNames[slot]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t);
    return s == t ? s : -1;
}

// The HUD's pictures are drawn whole and stretched to the area: each clamps to its edge, so its
// border never shows its opposite border. A world texture loaded after them still repeats, also
// when the HUD's last picture is missing and its slot is the world texture's.
TEST(HudGlTest, TheHudsPicturesAndOnlyTheyClampToTheirEdges) {
    ASSERT_TRUE(hudReady());
    const int* const slots[] = {&hud.dashboardSlot, &hud.compassSlot, &hud.poweredSlot, &hud.mapSlot,
                                &hud.pointerSlot,   &hud.promptSlot,  &hud.panelSlot,   &hud.topSlot,
                                &hud.infoSlot,      &hud.logoSlot};
    for (const int* slot : slots) EXPECT_EQ(wrapOf(*slot), GL_CLAMP_TO_EDGE) << "slot " << *slot;

    TempFolder run;
    ASSERT_TRUE(mirrorFolder("data", run.file("data"), {"textures/hud/logo_pellmark.bmp"}));
    WorkingFolder inside(run.path);
    ASSERT_TRUE(inside.entered);
    const int first = nextTextureSlot;
    loadHudTextures();
    loadBitmapTexture("data/textures/wave.bmp");
    ASSERT_EQ(nextTextureSlot, first + 10);
    EXPECT_EQ(hud.logoSlot, first + 9) << "the missing logo's slot is the next picture's";
    for (int slot = first; slot < first + 9; ++slot) EXPECT_EQ(wrapOf(slot), GL_CLAMP_TO_EDGE) << "slot " << slot;
    EXPECT_EQ(wrapOf(first + 9), GL_REPEAT) << "the world's texture keeps its wrap mode";
}

TEST(HudGlTest, PlayingAreaWarningAndHardLimit) {
    ASSERT_TRUE(hudReady());
    struct Case {
        float x, z;
        bool warned, collided;
    };
    const Case cases[] = {
        {4096, 4096, false, false},     {8692, 4096, false, false},      {8692.01f, 4096, true, false},
        {4096, -500, false, false},     {4096, -500.01f, true, false},   {-500, 8692, false, false},
        {-2000, 100, true, false},      {-2000.01f, 100, true, true},    {100, 10192, true, false},
        {100, 10192.01f, true, true},   {12000, -3000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.z);
        resetGame();
        playerBoat.position = Vector3(c.x, 0, c.z);
        const auto frame = drawHudFrame();
        // Both warning lines, red, in the middle of the screen.
        const Ink first = inkIn(frame, 300, 255, 700, 287, red);
        const Ink second = inkIn(frame, 300, 290, 700, 317, red);
        EXPECT_EQ(first.pixels > 50, c.warned);
        EXPECT_EQ(second.pixels > 50, c.warned);
        EXPECT_EQ(playerBoat.collisionFlag, c.collided);
    }
}

TEST(HudGlTest, TimerCountsDownByTheFrameTimeAndTurnsRed) {
    ASSERT_TRUE(hudReady());
    struct Case {
        double timeLeft, frameTime;
        const char* text;
        bool red;
    };
    const Case cases[] = {
        {600.5, 0.5, "10:00", false}, {66.4, 0.5, "1:05", false}, {31.7, 0.5, "0:31", false},
        {31.0, 0.5, "0:30", true},    {0.2, 0.5, "0:00", true},   {2.0, 7.5, "0:0-5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        resetGame();
        missionQueue.timeLeft = c.timeLeft;
        frameTime = c.frameTime;
        const auto frame = drawHudFrame();
        EXPECT_DOUBLE_EQ(missionQueue.timeLeft, c.timeLeft - c.frameTime);
        EXPECT_EQ(hud.timerText, c.text);
        const Ink redInk = inkIn(frame, 748, 4, 799, 21, red);
        const Ink darkInk = inkIn(frame, 748, 4, 799, 21, dark);
        EXPECT_EQ(redInk.pixels > 10, c.red);
        EXPECT_GT(darkInk.pixels, 10) << "black or dark red ink of the timer on the light box";
        EXPECT_LT(std::max(redInk.lastX, darkInk.lastX), 799) << "the timer ends inside the screen";
    }
}

TEST(HudGlTest, ConditionTurnsRedAt30) {
    ASSERT_TRUE(hudReady());
    const struct {
        int condition;
        bool red;
    } cases[] = {{100, false}, {31, false}, {30, true}, {5, true}};
    for (const auto& c : cases) {
        resetGame();
        playerBoat.boatCondition = c.condition;
        const auto frame = drawHudFrame();
        EXPECT_EQ(inkIn(frame, 748, 24, 799, 39, red).pixels > 10, c.red) << c.condition;
    }
}

TEST(HudGlTest, ReflectionKeyTogglesOncePerPress) {
    ASSERT_TRUE(hudReady());
    resetGame();
    reflectionsEnabled = true;
    keyState[keyR] = true;
    drawHudFrame();
    EXPECT_FALSE(reflectionsEnabled);
    EXPECT_FALSE(keyState[keyR]) << "the press is taken";
    drawHudFrame();  // still held: the window sends no new press, so nothing changes
    EXPECT_FALSE(reflectionsEnabled);
    keyState[keyR] = true;
    drawHudFrame();
    EXPECT_TRUE(reflectionsEnabled);
}

TEST(HudGlTest, OverlaysOnRequest) {
    ASSERT_TRUE(hudReady());
    resetGame();
    const auto plain = drawHudFrame();
    // The dashboard along the bottom and the info box top right are always there; the rest is not.
    EXPECT_GT(inkIn(plain, 0, 480, 400, 599, painted).pixels, 10000);
    EXPECT_GT(inkIn(plain, 722, 2, 798, 38, painted).pixels, 2000);
    EXPECT_EQ(inkIn(plain, 5, 5, 200, 72, painted).pixels, 0);
    EXPECT_EQ(inkIn(plain, 144, 44, 656, 460, painted).pixels, 0);

    // F2 on the first frame: the rate is 1 / 0, printed as the C library prints infinity, so the
    // line is as short as "FPS : inf" (it ends at x 77), far shorter than any number's.
    frameTime = 0;
    keyState[keyF2] = true;
    const auto debug = drawHudFrame();
    EXPECT_GT(inkIn(debug, 5, 5, 200, 72, painted).pixels, 10000) << "the debug panel";
    // Rows above the next line's capitals (lines stand 15 apart); the timer stands at x 750.
    const Ink fps = inkIn(debug, 8, 8, 700, 17, dark);
    EXPECT_GT(fps.pixels, 20);
    EXPECT_LT(fps.lastX, 85);
    EXPECT_GT(fps.lastX, 65);
    // The longest line (GPS X : 4096.000000 here) stays inside its panel.
    EXPECT_LT(inkIn(debug, 8, 25, 700, 70, dark).lastX, 200);
    keyState[keyF2] = false;

    // The map fills its square; the pointer sits at the eye's place on it (4096 / 16 = 256).
    keyState[keyTab] = true;
    const auto map = drawHudFrame();
    EXPECT_GT(inkIn(map, 144, 44, 656, 460, painted).pixels, 150000);
    keyState[keyTab] = false;

    // The goal panel shows the goal lines in dark grey; before any goal, only the panel.
    keyState[keyG] = true;
    const auto emptyGoal = drawHudFrame();
    EXPECT_GT(inkIn(emptyGoal, 52, 52, 348, 108, painted).pixels, 10000);
    EXPECT_EQ(inkIn(emptyGoal, 55, 56, 345, 104, dark).pixels, 0);
    hud.goalLines[0] = "Dovezte zbo\x9E\xED k molu";
    hud.goalLines[2] = "na severu";
    const auto goal = drawHudFrame();
    EXPECT_GT(inkIn(goal, 58, 56, 348, 73, dark).pixels, 20) << "line 1 at y 70";
    EXPECT_EQ(inkIn(goal, 55, 76, 345, 86, dark).pixels, 0) << "line 2 is empty";
    EXPECT_GT(inkIn(goal, 58, 88, 348, 103, dark).pixels, 20) << "line 3 at y 100";
    keyState[keyG] = false;

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST(HudGlTest, SpeedNeedleTurnsWithTheSpeed) {
    ASSERT_TRUE(hudReady());
    resetGame();
    // At 115 units per second, either way, the needle points straight up from (65, 538).
    playerBoat.speed = -115;
    const auto upright = drawHudFrame();
    playerBoat.speed = 115;
    const auto reversing = drawHudFrame();
    playerBoat.speed = 0;
    const auto resting = drawHudFrame();
    const auto columnAbove = [](const std::vector<std::uint8_t>& frame) {
        std::vector<int> column;
        for (int y = 500; y < 530; ++y) {
            const Rgb p = pixelAt(frame, 65, y);
            column.push_back(p.r * 65536 + p.g * 256 + p.b);
        }
        return column;
    };
    EXPECT_EQ(columnAbove(upright), columnAbove(reversing));
    EXPECT_NE(columnAbove(upright), columnAbove(resting));
}

TEST(HudGlTest, SceneDrawsTheGameOverlayInOverlaySpaceOnlyInGame) {
    ASSERT_TRUE(hudReady());
    static int calls;
    static float corner[2];
    calls = 0;
    void (*previous)() = drawGameOverlay;
    drawGameOverlay = [] {
        ++calls;
        // Where the overlay's (800, 600) lands in clip space: the bottom-right corner.
        float m[16];
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        corner[0] = m[0] * 800 + m[4] * 600 + m[12];
        corner[1] = m[1] * 800 + m[5] * 600 + m[13];
    };
    const bool wasInGame = inGame;
    inGame = false;
    renderScene();
    EXPECT_EQ(calls, 0);
    inGame = true;
    renderScene();
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(corner[0], 1.0f, 1e-4f);
    EXPECT_NEAR(corner[1], -1.0f, 1e-4f);
    inGame = wasInGame;
    drawGameOverlay = previous;
}

TEST(HudGlTest, MessagePanelShowsTheHeaderAndSixLinesAsTheyStand) {
    ASSERT_TRUE(hudReady());
    MessagePanel panel;
    panel.text[0] = "Karel uva\x9Eil hrnec ryb\xED";
    panel.text[1] = "100% %s %n %d";  // printed as it stands, not as a format
    panel.text[5] = "six";
    glClearColor(0.5f, 0.5f, 0.5f, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    loadOverlayFrame();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    drawMessagePanel(panel);
    const auto frame = readBackBuffer();
    EXPECT_GT(inkIn(frame, 252, 182, 558, 348, painted).pixels, 40000) << "the panel picture";
    EXPECT_EQ(inkIn(frame, 100, 100, 240, 400, painted).pixels, 0) << "nothing outside it";
    const Ink header = inkIn(frame, 262, 184, 558, 201, dark);
    EXPECT_GT(header.pixels, 40);
    const int baselines[6] = {230, 250, 270, 290, 310, 330};
    const bool filled[6] = {true, true, false, false, false, true};
    for (int i = 0; i < 6; ++i) {
        const Ink line = inkIn(frame, 258, baselines[i] - 12, 558, baselines[i] + 3, dark);
        EXPECT_EQ(line.pixels > 20, filled[i]) << "line " << i + 1;
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

}  // namespace
