// OpenGL test: the notices of a save and of settings that could not be written, in the game's own
// frames after its whole startup, in a run folder where neither file can be written: the save's
// in play at the tutorial's start pose (bright water and sky) and docked at the Gull bar's pier
// (the pier and barrels behind), each with a message panel up, and the settings' in the menu
// paused from there. Each notice stands on its box, its text at least 4.5 : 1 against it (the
// usual accessibility rule, by relative luminance), and every box stays clear of the message
// panel, the HUD and the buttons. The frames are kept in build/screenshots/notices/.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/window.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "common/input_state.h"
#include "common/write_failures.h"
#include "game/boat_links.h"
#include "game/failure_notice.h"
#include "game/game_flow.h"
#include "game/hud.h"
#include "game/menu.h"
#include "game/mission_queue.h"
#include "game/mission_script.h"
#include "game/mission_start.h"
#include "game/startup.h"
#include "physics/boat.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "resources/bmp_file.h"
#include "support/data_mirror.h"
#include "support/gl_window.h"
#include "support/sound_device.h"
#include "support/temp_folder.h"
#include "support/working_folder.h"

namespace {

// The game after its whole startup, in a run folder of its own where the saved game and the
// settings file are folders, which no write can replace (whoever runs the test).
struct UnwritableGame {
    TempFolder run;
    bool ready = false;
};

const UnwritableGame& game() {
    static UnwritableGame g;
    static const bool started = [] {
        if (!mirrorFolder("data", g.run.file("data"), {"levels/save.dat"}) ||
            mkdir(g.run.file("data/levels/save.dat").c_str(), 0755) != 0 ||
            mkdir(g.run.file("settings.ini").c_str(), 0755) != 0 || chdir(g.run.path.c_str()) != 0)
            return false;
        disableSoundDevice();
        answerMessageBoxesAutomatically(IDYES);
        setSettingsPath(g.run.file("settings.ini"));
        restoreSettings();
        windowStartup = runStartup;
        if (!openWindow(800, 600, 32, false)) return false;
        // The boat is posed by hand: unlinked from the ground and the piers, it stays where it is put.
        boatLinks = BoatLinks{};
        // The menu's cursor rests far from the notices.
        menuCursorSource = [](CursorPoint& point, int, int) {
            point.x = 600;
            point.y = 100;
            return true;
        };
        return true;
    }();
    g.ready = started;
    return g;
}

bool meets(const NoticeBox& a, int left, int top, int right, int bottom) {
    return a.left < right && left < a.right && a.top < bottom && top < a.bottom;
}

// Both notices in both languages stand clear of what shares the screen with them: the save's of
// the message panel and of every part of the HUD (the panels on request too), the settings' of
// every button of every menu state.
TEST(FailureNoticeGlTest, EveryNoticeBoxIsClearOfThePanelsTheHudAndTheButtons) {
    ASSERT_TRUE(game().ready);
    struct Area {
        const char* what;
        int left, top, right, bottom;
    };
    const Area hudAreas[] = {
        {"message panel", messagePanelLeft, messagePanelTop, messagePanelRight, messagePanelBottom},
        {"goal panel", goalPanelLeft, goalPanelTop, goalPanelRight, goalPanelBottom},
        {"debug readout", debugPanelLeft, debugPanelTop, debugPanelRight, debugPanelBottom},
        {"info box", infoBoxLeft, infoBoxTop, infoBoxRight, infoBoxBottom},
        {"dashboard", 0, dashboardTop, 800, 600},
    };
    for (int lang : {0, 1}) {
        language = lang;
        const NoticeBox save = failureNoticeBox(savedGameFailureText(), saveFailureX, saveFailureY);
        const NoticeBox settings = failureNoticeBox(settingsFailureText(), settingsFailureX, settingsFailureY);
        for (const NoticeBox& box : {save, settings}) {
            EXPECT_GE(box.left, 0);
            EXPECT_LE(box.right, 800);
            EXPECT_GE(box.top, 0);
            EXPECT_LE(box.bottom, 600);
        }
        for (const Area& area : hudAreas)
            EXPECT_FALSE(meets(save, area.left, area.top, area.right, area.bottom)) << lang << ": " << area.what;
        for (const MenuButton& b : gameFlow.buttons)
            EXPECT_FALSE(meets(settings, b.left, b.top, b.right, b.bottom)) << lang << ": " << b.captionEnglish;
        // The playing-area warning ends above y 320, and so do the menu's questions, options and
        // "Mission failed".
        EXPECT_GT(save.top, 320);
        EXPECT_GT(settings.top, 320);
    }
    language = 0;
}

void frames(int count) {
    for (int i = 0; i < count; ++i) {
        frameTime = i == 0 ? 0 : 0.016;
        gameFlow.runFrame();
    }
}

void pose(float x, float z, float heading) {
    playerBoat.position = Vector3(x, 1.5f, z);
    playerBoat.orientation = Vector3(0, heading, 0);
    resetBoat(playerBoat);
}

// The screen as the frame left it, top row first.
struct Screen {
    std::vector<std::uint8_t> rgb;  // bottom row first, as read
    Rgb at(int x, int y) const { return pixelAt(rgb, x, y); }
};

void keep(const Screen& screen, const std::string& name) {
    const std::string folder = std::string(BUILD_DIR) + "/screenshots/notices";
    if (std::system(("mkdir -p '" + folder + "'").c_str()) != 0) return;
    std::vector<std::uint8_t> bgr(screen.rgb.size());
    for (std::size_t i = 0; i < bgr.size(); i += 3) {
        bgr[i] = screen.rgb[i + 2];
        bgr[i + 1] = screen.rgb[i + 1];
        bgr[i + 2] = screen.rgb[i];
    }
    writeBitmap(folder + "/" + name + ".bmp", 800, 600, bgr);
}

// The relative luminance of an sRGB colour and the contrast of two, as the accessibility rule
// counts them.
double luminance(Rgb c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The notice as the screen shows it: its backing, the most common colour inside the box's
// border; its text, the pixel inside that contrasts most with the backing; and how many pixels
// hold text that stands out at all.
struct NoticeSeen {
    Rgb backing{0, 0, 0}, text{0, 0, 0};
    double backingShare = 0;
    int textPixels = 0;
    double ratio = 0;
};

NoticeSeen lookAt(const Screen& screen, const NoticeBox& box) {
    std::map<int, int> counts;
    int inside = 0;
    for (int y = box.top + 3; y < box.bottom - 3; ++y)
        for (int x = box.left + 3; x < box.right - 3; ++x) {
            const Rgb p = screen.at(x, y);
            ++counts[p.r << 16 | p.g << 8 | p.b];
            ++inside;
        }
    NoticeSeen seen;
    const auto mode = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    if (mode == counts.end()) return seen;
    seen.backing = Rgb{mode->first >> 16, (mode->first >> 8) & 255, mode->first & 255};
    seen.backingShare = double(mode->second) / inside;
    for (int y = box.top + 3; y < box.bottom - 3; ++y)
        for (int x = box.left + 3; x < box.right - 3; ++x) {
            const Rgb p = screen.at(x, y);
            const double ratio = contrast(p, seen.backing);
            if (ratio > seen.ratio) seen.ratio = ratio, seen.text = p;
            seen.textPixels += ratio > 2;
        }
    return seen;
}

void expectReadable(const Screen& screen, const NoticeBox& box, const std::string& where) {
    SCOPED_TRACE(where);
    const NoticeSeen seen = lookAt(screen, box);
    std::printf("%-34s backing (%3d, %3d, %3d), text (%3d, %3d, %3d): contrast %.1f : 1\n", where.c_str(),
                seen.backing.r, seen.backing.g, seen.backing.b, seen.text.r, seen.text.g, seen.text.b, seen.ratio);
    // A plain box: most of it is the one backing colour, the rest the text on it.
    EXPECT_GT(seen.backingShare, 0.6);
    EXPECT_GT(seen.textPixels, 100) << "no text on the box";
    EXPECT_GE(seen.ratio, 4.5);
    // The box is there: its border is dark against the backing on all four sides.
    const int midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
    const Rgb edges[] = {screen.at(midX, box.top), screen.at(midX, box.bottom - 1), screen.at(box.left, midY),
                         screen.at(box.right - 1, midY)};
    for (const Rgb& edge : edges) EXPECT_GT(contrast(edge, seen.backing), 3.0);
}

// A save that fails as the next mission begins, as on a full disk: the mission's first panel up.
void failASave() {
    missionQueue.missionNumber = 0;
    advanceMission();
}

TEST(FailureNoticeGlTest, TheNoticesAreReadableOnTheirBoxesWhateverLiesBehind) {
    ASSERT_TRUE(game().ready);
    struct Scene {
        const char* name;
        int language;
        bool docked;
        float x, z, heading;
    };
    // The tutorial's start beside the Varnok pier, and the first mission's arrival at the Gull
    // bar's pier (station 0), where the README's pictures show them.
    const Scene scenes[] = {{"tutorial-start", 1, false, 6420, 3272, 90}, {"gull-bar-pier", 0, true, 7372, 3740, 180}};
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        language = scene.language;
        clearWriteFailures();
        startNewGame();
        failASave();
        if (scene.docked) {
            // The mission's commands up to its first pier target are done; docking there makes its panel.
            while (!missionQueue.commands.empty() && (missionQueue.commands.front().code == CommandMessage ||
                                                       missionQueue.commands.front().code == CommandGoal))
                missionQueue.takeFrontCommand(missionQueue.commands.front().code);
            messagePanels.clear();
            ASSERT_FALSE(missionQueue.commands.empty());
            missionQueue.takeFrontCommand(missionQueue.commands.front().code);
        }
        pose(scene.x, scene.z, scene.heading);
        frames(4);
        ASSERT_TRUE(inGame);
        ASSERT_FALSE(messagePanels.empty()) << "a panel is up beside the notice";
        Screen play{readBackBuffer()};
        keep(play, std::string(scene.name) + "-play");
        expectReadable(play, failureNoticeBox(savedGameFailureText(), saveFailureX, saveFailureY),
                       std::string(scene.name) + ", the save's notice");

        // Paused there, an option switched that cannot be kept.
        leaveGame();
        reflectionsEnabled = !reflectionsEnabled;
        keepSettings();
        frames(3);
        ASSERT_FALSE(inGame);
        Screen menu{readBackBuffer()};
        keep(menu, std::string(scene.name) + "-menu");
        expectReadable(menu, failureNoticeBox(settingsFailureText(), settingsFailureX, settingsFailureY),
                       std::string(scene.name) + ", the settings' notice");
    }
    language = 0;
}

}  // namespace
