// Content test: under every text the HUD and the message panels print at a fixed place, in both
// languages, the picture is plain: no rule, border or ornament runs through the text's ink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/hud.h"
#include "game/mission_queue.h"
#include "game/mission_script.h"
#include "resources/font_sizes.h"
#include "resources/texture_loader.h"
#include "support/font_metrics.h"
#include "support/mission_script_reader.h"

namespace {

// A picture as the HUD draws it: stretched over a screen rectangle, texture t running from tTop at
// the top edge to tBottom at the bottom (t = 0 is the picture's bottom row), s from 0 to 1.
struct PanelPlacement {
    const char* what;
    const char* picture;
    float left, top, right, bottom;
    float tTop, tBottom;
};

// Where the game draws them (game/hud.h, game/mission_script.h), so a panel or a text the game
// moves is checked where it now stands.
const PanelPlacement messagePanel{"message panel", "data/textures/hud/zatext.bmp",
                                  messagePanelLeft, messagePanelTop, messagePanelRight, messagePanelBottom, 1, 0};
const PanelPlacement goalPanel{"goal panel", "data/textures/hud/zatext.bmp",
                               goalPanelLeft, goalPanelTop, goalPanelRight, goalPanelBottom, 1, 0};
// Only the lower part of the panel picture.
const PanelPlacement debugReadout{"debug readout", "data/textures/hud/zatext.bmp", debugPanelLeft, debugPanelTop,
                                  debugPanelRight, debugPanelBottom, debugPanelPictureTop, 0};
const PanelPlacement infoBox{"info box", "data/textures/hud/info.bmp",
                             infoBoxLeft, infoBoxTop, infoBoxRight, infoBoxBottom, 1, 0};

// A texel row under ink is clear when, in every channel, its texels across the text's width stay
// this close (root mean square) to the mean colour of the whole area under the text.
constexpr double clearRowSpread = 12;

struct PrintedText {
    const PanelPlacement* panel;
    std::string text;  // Windows-1250
    int x, y;          // the start of the baseline
    std::string where;
};

// How far the worst texel row under a text strays from the area's mean, and where.
struct Spread {
    double worst = 0;
    int row = 0;
    int channel = 0;
};

Spread spreadUnder(const BitmapImage& picture, const PanelPlacement& panel, const TextInk& ink, int x, int y) {
    // The texels the ink's screen pixels sample, by the quad's own mapping.
    const auto column = [&](float screenX) {
        return (screenX - panel.left) / (panel.right - panel.left) * picture.width;
    };
    const auto row = [&](float screenY) {
        const float t = panel.tTop + (screenY - panel.top) / (panel.bottom - panel.top) * (panel.tBottom - panel.tTop);
        return t * picture.height;
    };
    const int c0 = std::max(0, static_cast<int>(std::floor(column(float(x + ink.left)))));
    const int c1 = std::min(picture.width, static_cast<int>(std::ceil(column(float(x + ink.right)))));
    const float ra = row(float(y + ink.top)), rb = row(float(y + ink.bottom));
    const int r0 = std::max(0, static_cast<int>(std::floor(std::min(ra, rb))));
    const int r1 = std::min(picture.height, static_cast<int>(std::ceil(std::max(ra, rb))));
    const auto texel = [&](int r, int c, int channel) {
        return double(picture.rgba[(static_cast<size_t>(r) * picture.width + c) * 4 + channel]);
    };
    double mean[3] = {0, 0, 0};
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c)
            for (int k = 0; k < 3; ++k) mean[k] += texel(r, c, k);
    const double count = double(r1 - r0) * (c1 - c0);
    for (double& m : mean) m /= count;
    Spread spread;
    for (int r = r0; r < r1; ++r)
        for (int k = 0; k < 3; ++k) {
            double sum = 0;
            for (int c = c0; c < c1; ++c) sum += (texel(r, c, k) - mean[k]) * (texel(r, c, k) - mean[k]);
            const double rms = std::sqrt(sum / (c1 - c0));
            if (rms > spread.worst) spread = {rms, picture.height - 1 - r, k};
        }
    return spread;
}

// Every text printed over a picture: the fixed ones, and every panel and goal of both languages'
// missions on the lines the game prints them.
std::vector<PrintedText> printedTexts() {
    const auto debugLine = [](int i) { return debugLineY + debugLineSpacing * i; };
    std::vector<PrintedText> texts = {
        {&messagePanel, "Varnok Transport", messageHeaderX, messageHeaderY, "message header"},
        // The readout with values the view can hold inside the map.
        {&debugReadout, "FPS : 60.000000", debugLineLeft, debugLine(0), "readout rate"},
        {&debugReadout, "FPS : inf", debugLineLeft, debugLine(0), "readout rate"},
        {&debugReadout, "GPS X : 8191.750000", debugLineLeft, debugLine(1), "readout x"},
        {&debugReadout, "GPS Y : 4096.000000", debugLineLeft, debugLine(2), "readout z"},
        {&debugReadout, "Vyska : -9.000000", debugLineLeft, debugLine(3), "readout height"},
        {&debugReadout, "Vyska : 255.000000", debugLineLeft, debugLine(3), "readout height"},
        {&infoBox, "10:00", infoTextLeft, timerY, "timer"},
        {&infoBox, "0:05", infoTextLeft, timerY, "timer"},
        {&infoBox, "100%", infoTextLeft, conditionY, "condition"},
        {&infoBox, "7%", infoTextLeft, conditionY, "condition"},
    };
    for (const ScriptLanguage& language : scriptLanguages) {
        for (const std::string& path : campaignScriptPaths(language)) {
            const Script script = readScript(path);
            EXPECT_TRUE(script.opened) << path;
            for (const ScriptCommand& command : script.commands) {
                const bool goal = command.code == CommandGoal;
                const int shown = goal ? goalLineCount : blockLineCount;
                for (int i = 0; i < shown && i < static_cast<int>(command.lines.size()); ++i) {
                    const std::string where = path + ":" + std::to_string(command.lineNumber + 1 + i);
                    if (goal)
                        texts.push_back(
                            {&goalPanel, command.lines[i], goalLineLeft, goalLineY + goalLineSpacing * i, where});
                    else
                        texts.push_back({&messagePanel, command.lines[i], messageLineLeft,
                                         messageLineY + messageLineSpacing * i, where});
                }
            }
        }
    }
    return texts;
}

TEST(PanelTextsTest, NoRuleBorderOrOrnamentRunsThroughAnyText) {
    MeasuredFont font;
    std::string error;
    ASSERT_TRUE(font.load("data/fonts/font.ttf", smallFontSize, error)) << error;
    const char* pictures[] = {"data/textures/hud/zatext.bmp", "data/textures/hud/info.bmp"};
    BitmapImage images[2];
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(decodeBitmap(pictures[i], images[i])) << pictures[i];

    const std::vector<PrintedText> texts = printedTexts();
    // The worst text of each panel, for the log.
    struct Worst {
        const PanelPlacement* panel;
        Spread spread;
        std::string where;
    };
    std::vector<Worst> worst;
    int failures = 0;
    for (const PrintedText& t : texts) {
        const TextInk ink = font.ink(t.text);
        if (ink.empty()) continue;
        const BitmapImage& image = images[std::string(t.panel->picture) == pictures[0] ? 0 : 1];
        const Spread spread = spreadUnder(image, *t.panel, ink, t.x, t.y);
        auto entry = std::find_if(worst.begin(), worst.end(), [&](const Worst& w) { return w.panel == t.panel; });
        if (entry == worst.end()) entry = worst.insert(worst.end(), Worst{t.panel, Spread{-1, 0, 0}, ""});
        if (spread.worst > entry->spread.worst) *entry = {t.panel, spread, t.where};
        if (spread.worst > clearRowSpread && ++failures <= 8)
            ADD_FAILURE() << t.panel->what << ", " << t.where << " \"" << t.text << "\" at (" << t.x << ", " << t.y
                          << "): picture row " << spread.row << " strays " << spread.worst << " levels in channel "
                          << spread.channel;
    }
    for (const Worst& w : worst)
        std::printf("%-14s worst row %5.1f levels from the mean under %s\n", w.panel->what, w.spread.worst,
                    w.where.c_str());
    EXPECT_EQ(failures, 0) << "of " << texts.size() << " texts";
}

}  // namespace
