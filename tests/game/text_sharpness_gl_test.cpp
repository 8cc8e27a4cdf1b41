// OpenGL test: the message panels', the goal's and the debug readout's texts drawn into picture
// areas of 800 x 600, 1200 x 900 and 1440 x 1080 pixels (a panel and the readout at each size are
// kept in build/screenshots/text/). At every size the ink stays inside its
// glyphs' boxes (grown by a pixel), and the left edges of the stems of "l", "k" and "b" rise from
// the background to the stem in no more of the area's pixels than at 800 x 600: the text is drawn
// for the area's pixels, not stretched from the 800 x 600 glyphs (which the test shows it sees).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/window.h"
#include "common/frame_time.h"
#include "common/input_state.h"
#include "game/hud.h"
#include "game/mission_queue.h"
#include "game/mission_script.h"
#include "game/startup.h"
#include "physics/boat.h"
#include "platform/message_box.h"
#include "platform/virtual_keys.h"
#include "resources/bmp_file.h"
#include "resources/glyph_font.h"
#include "resources/texture_loader.h"
#include "support/font_metrics.h"
#include "support/gl_window.h"
#include "support/mission_script_reader.h"
#include "support/virtual_display.h"
#include "world/camera.h"

namespace {

// The keys that hold the goal panel and the debug readout on screen.
constexpr int goalKey = 'G', debugKey = VK_F1 + 1;

struct AreaSize {
    int width, height;
};
const AreaSize baseSize = {800, 600};
const AreaSize largerSizes[] = {{1200, 900}, {1440, 1080}};

// The window, on a display of its own as large as the largest area, with the game's fonts and
// the HUD's pictures; the areas are drawn in its bottom-left corner.
struct Window {
    VirtualDisplay screen{1440, 1080};
    MeasuredFont font;  // smallFont's 800 x 600 glyphs, by FreeType
    GLuint emptyLists = 0;
    std::string failure;
};

const Window& window() {
    static Window* opened = [] {
        Window* w = new Window;
        if (w->screen.name.empty()) {
            w->failure = w->screen.failure;
            return w;
        }
        setenv("DISPLAY", w->screen.name.c_str(), 1);
        answerMessageBoxesAutomatically(IDYES);
        windowStartup = runStartupBasics;
        const int firstSlot = nextTextureSlot;
        if (!openWindow(1440, 1080, 32, false) || !createGameFonts()) {
            w->failure = "no window or no fonts";
            return w;
        }
        loadHudTextures();
        if (nextTextureSlot != firstSlot + 10) w->failure = "the HUD's pictures did not load";
        std::string error;
        if (!w->font.load(gameFontPath, smallFontSize, error)) w->failure = error;
        // Lists that draw nothing, for a font that prints no ink.
        w->emptyLists = glGenLists(GlyphFont::glyphCount);
        for (int c = 0; c < GlyphFont::glyphCount; ++c) {
            glNewList(w->emptyLists + c, GL_COMPILE);
            glEndList();
        }
        return w;
    }();
    return *opened;
}

// A line a scene prints, with its baseline start, and the grey level of its ink (0 black).
struct PrintedLine {
    std::string text;
    int x, y;
    int ink;
};

struct Scene {
    std::string name;
    std::function<void()> draw;
    std::vector<PrintedLine> lines;
};

// The timer and the condition every HUD frame prints, as resetHud leaves them.
std::vector<PrintedLine> hudCornerLines() {
    return {{formatTimerText(600), infoTextLeft, timerY, 0}, {formatConditionText(100), infoTextLeft, conditionY, 0}};
}

// A first frame (the readout's rate is 1 / 0) of a full clock and condition, with no key held.
void resetHud() {
    std::memset(keyState, 0, sizeof keyState);
    frameTime = 0;
    missionQueue.timeLeft = 600;
    playerBoat.position = Vector3(4096, 0, 4096);
    playerBoat.speed = 0;
    playerBoat.boatCondition = 100;
    camera.eyeX = 4096.25f;
    camera.eyeZ = 1047.5f;
    camera.yaw = 0;
    camera.groundHeight = -9;
}

// Every panel and goal of both tutorials, and the debug readout.
std::vector<Scene> scenes() {
    std::vector<Scene> list;
    for (const ScriptLanguage& language : scriptLanguages) {
        const Script script = readScript(language.tutorial);
        EXPECT_TRUE(script.opened) << language.tutorial;
        for (const ScriptCommand& command : script.commands) {
            std::vector<std::string> lines = command.lines;
            lines.resize(blockLineCount);
            const std::string name = std::string(language.tutorial) + ":" + std::to_string(command.lineNumber);
            if (command.code == CommandGoal) {
                Scene scene{"goal " + name, [lines] {
                                resetHud();
                                for (int i = 0; i < goalLineCount; ++i) hud.goalLines[i] = lines[i];
                                keyState[goalKey] = true;
                                drawHud();
                            },
                            hudCornerLines()};
                for (int i = 0; i < goalLineCount; ++i)
                    scene.lines.push_back({lines[i], goalLineLeft, goalLineY + goalLineSpacing * i, 51});
                list.push_back(scene);
                continue;
            }
            MessagePanel panel;
            std::copy(lines.begin(), lines.end(), panel.text.begin());
            Scene scene{"panel " + name, [panel] { drawMessagePanel(panel); },
                        {{"Varnok Transport", messageHeaderX, messageHeaderY, 0}}};
            for (int i = 0; i < blockLineCount; ++i)
                scene.lines.push_back({lines[i], messageLineLeft, messageLineY + messageLineSpacing * i, 0});
            list.push_back(scene);
        }
    }
    Scene readout{"debug readout", [] {
                      resetHud();
                      keyState[debugKey] = true;
                      drawHud();
                  },
                  hudCornerLines()};
    const auto line = [](int i) { return debugLineY + debugLineSpacing * i; };
    readout.lines.push_back({"FPS : inf", debugLineLeft, line(0), 0});
    readout.lines.push_back({"GPS X : 4096.250000", debugLineLeft, line(1), 0});
    readout.lines.push_back({"GPS Y : 1047.500000", debugLineLeft, line(2), 0});
    readout.lines.push_back({"Vyska : -9.000000", debugLineLeft, line(3), 0});
    list.push_back(readout);
    return list;
}

// A frame of the area, read back: RGB triples, top row first.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

Frame drawFrame(AreaSize size, const std::function<void()>& draw) {
    glClearColor(0.5f, 0.5f, 0.5f, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    loadOverlayFrame();
    glEnable(GL_TEXTURE_2D);
    draw();
    Frame frame;
    frame.width = size.width;
    frame.height = size.height;
    std::vector<std::uint8_t> bottomUp(std::size_t(size.width) * size.height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgb.resize(bottomUp.size());
    const std::size_t row = std::size_t(size.width) * 3;
    for (int y = 0; y < size.height; ++y)
        std::memcpy(&frame.rgb[std::size_t(y) * row], &bottomUp[std::size_t(size.height - 1 - y) * row], row);
    return frame;
}

// The scene drawn with smallFont, and drawn again with a font that lays the same lines out but
// draws no ink: what differs between the two is the text's ink.
struct InkFrames {
    Frame text, plain;
};
InkFrames drawInkFrames(AreaSize size, const Scene& scene, const GlyphFont& font) {
    const GlyphFont game = smallFont;
    smallFont = font;
    InkFrames frames;
    frames.text = drawFrame(size, scene.draw);
    smallFont.listBase = window().emptyLists;
    frames.plain = drawFrame(size, scene.draw);
    smallFont = game;
    return frames;
}

// Keeps a frame as build/screenshots/text/<name>.bmp for a person to look at.
void keepFrame(const Frame& frame, const std::string& name) {
    const std::string folder = std::string(BUILD_DIR) + "/screenshots/text";
    if (std::system(("mkdir -p '" + folder + "'").c_str()) != 0) return;
    std::vector<std::uint8_t> bgr(frame.rgb.size());
    const std::size_t row = std::size_t(frame.width) * 3;
    for (int y = 0; y < frame.height; ++y)
        for (std::size_t i = 0; i < row; i += 3) {
            const std::uint8_t* p = &frame.rgb[std::size_t(frame.height - 1 - y) * row + i];
            std::uint8_t* q = &bgr[std::size_t(y) * row + i];
            q[0] = p[2], q[1] = p[1], q[2] = p[0];
        }
    writeBitmap(folder + "/" + name + ".bmp", frame.width, frame.height, bgr);
}

// How much of the text's ink a pixel holds, 0 (background) to 1 (the ink's colour).
float coverage(const InkFrames& frames, int x, int y, int ink) {
    const std::uint8_t* p = frames.text.at(x, y);
    const std::uint8_t* b = frames.plain.at(x, y);
    const float background = float(b[0]) + b[1] + b[2];
    if (background - 3 * ink < 30) return 0;
    return std::max(0.0f, (background - (float(p[0]) + p[1] + p[2])) / (background - 3 * ink));
}

bool inked(const InkFrames& frames, int x, int y) {
    const std::uint8_t* p = frames.text.at(x, y);
    const std::uint8_t* b = frames.plain.at(x, y);
    for (int k = 0; k < 3; ++k)
        if (std::abs(int(p[k]) - int(b[k])) > 2) return true;
    return false;
}

// Pixels with ink that no glyph box of the scene's lines, grown by a pixel, reaches.
int inkOutsideBoxes(const InkFrames& frames, const Scene& scene, AreaSize size, std::string& first) {
    const float sx = size.width / 800.0f, sy = size.height / 600.0f;
    const MeasuredFont& m = window().font;
    std::vector<bool> allowed(std::size_t(size.width) * size.height, false);
    for (const PrintedLine& line : scene.lines) {
        int pen = line.x;
        for (unsigned char byte : line.text) {
            const int c = rendererCodePoint(byte);
            if (m.bitmapWidth[c] > 0) {
                // A pixel [x, x + 1) is inside when it meets the box grown by one pixel.
                const float left = (pen + m.bitmapLeft[c]) * sx - 1;
                const float right = (pen + m.bitmapLeft[c] + m.bitmapWidth[c]) * sx + 1;
                const float top = (line.y - m.bitmapTop[c]) * sy - 1;
                const float bottom = (line.y - m.bitmapTop[c] + m.bitmapRows[c]) * sy + 1;
                const int x0 = std::max(0, int(std::floor(left))), x1 = std::min(size.width, int(std::ceil(right)));
                const int y0 = std::max(0, int(std::floor(top))), y1 = std::min(size.height, int(std::ceil(bottom)));
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) allowed[std::size_t(y) * size.width + x] = true;
            }
            pen += m.advance[c];
        }
    }
    int outside = 0;
    const std::size_t row = std::size_t(size.width) * 3;
    for (int y = 0; y < size.height; ++y) {
        if (std::memcmp(frames.text.at(0, y), frames.plain.at(0, y), row) == 0) continue;
        for (int x = 0; x < size.width; ++x)
            if (!allowed[std::size_t(y) * size.width + x] && inked(frames, x, y) && outside++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    return outside;
}

// The width in pixels of the 10 % to 90 % rise of the ink across the left edge of a stem, on
// one row: from the background left of the stem (the lowest ink before it) to its fullest
// pixel, the crossings placed between pixel centres by straight lines. Negative when the row
// holds no stem there.
float riseWidth(const std::vector<float>& row) {
    if (row.empty()) return -1;
    const int peak = int(std::max_element(row.begin(), row.end()) - row.begin());
    if (row[peak] < 0.3f) return -1;
    int foot = peak;
    while (foot > 0 && row[foot - 1] <= row[foot] && row[foot] > 0.02f) --foot;
    const float low = row[foot], high = row[peak];
    const auto crossing = [&](float level) {
        const float value = low + level * (high - low);
        for (int i = foot + 1; i <= peak; ++i)
            if (row[i] >= value) return (i - 1) + (value - row[i - 1]) / (row[i] - row[i - 1]);
        return float(peak);
    };
    return crossing(0.9f) - crossing(0.1f);
}

// The widest rise of the left edge of each stem letter the scene prints, over the rows of its
// stem 3 to 10 units above the baseline (straight in all three letters), by letter.
void stemRises(const InkFrames& frames, const Scene& scene, AreaSize size, std::map<char, float>& widest,
               std::string& missing) {
    const float sx = size.width / 800.0f, sy = size.height / 600.0f;
    const MeasuredFont& m = window().font;
    for (const PrintedLine& line : scene.lines) {
        int pen = line.x;
        for (unsigned char byte : line.text) {
            const int c = rendererCodePoint(byte);
            if (byte == 'l' || byte == 'k' || byte == 'b') {
                // The stem is each letter's leftmost ink, 1.5 units wide.
                const float edge = (pen + m.bitmapLeft[c]) * sx;
                const int x0 = std::max(0, int(std::floor(edge)) - 3);
                const int x1 = std::min(size.width - 1, int(std::ceil(edge + 1.6f * sx)));
                for (int y = int(std::ceil((line.y - 10) * sy)); y <= int(std::floor((line.y - 3) * sy)); ++y) {
                    std::vector<float> row;
                    for (int x = x0; x <= x1; ++x) row.push_back(coverage(frames, x, y, line.ink));
                    const float rise = riseWidth(row);
                    if (rise < 0) {
                        missing = std::string(1, char(byte)) + " of \"" + line.text + "\"";
                        continue;
                    }
                    widest[char(byte)] = std::max(widest[char(byte)], rise);
                }
            }
            pen += m.advance[c];
        }
    }
}

// What a size shows over all scenes.
struct SizeFigures {
    std::map<char, float> widestRise;
    int inkOutside = 0;
};

// The first panel and the readout are kept as pictures, named by what and the size.
SizeFigures measure(AreaSize size, const std::vector<Scene>& list, const GlyphFont& font, const char* what) {
    resizeViewport(size.width, size.height);
    SizeFigures figures;
    for (const Scene& scene : list) {
        SCOPED_TRACE(scene.name);
        const InkFrames frames = drawInkFrames(size, scene, font);
        if (&scene == &list.front() || &scene == &list.back())
            keepFrame(frames.text, std::string(what) + "-" + (&scene == &list.front() ? "panel-" : "readout-") +
                                       std::to_string(size.width) + "x" + std::to_string(size.height));
        std::string first, missing;
        const int outside = inkOutsideBoxes(frames, scene, size, first);
        EXPECT_EQ(outside, 0) << size.width << " x " << size.height << ": ink outside the glyphs' boxes, first at "
                              << first;
        figures.inkOutside += outside;
        stemRises(frames, scene, size, figures.widestRise, missing);
        EXPECT_EQ(missing, "") << size.width << " x " << size.height << ": no stem where the letter stands";
    }
    return figures;
}

void printFigures(const char* what, AreaSize size, const SizeFigures& figures) {
    std::printf("%-9s %4d x %4d: widest rise l %.2f, k %.2f, b %.2f pixels; %d pixels of ink outside\n", what,
                size.width, size.height, figures.widestRise.at('l'), figures.widestRise.at('k'),
                figures.widestRise.at('b'), figures.inkOutside);
}

TEST(TextSharpnessGlTest, TextIsDrawnForTheAreasPixelsAtEverySize) {
    const Window& w = window();
    ASSERT_EQ(w.failure, "");
    const std::vector<Scene> list = scenes();
    ASSERT_GT(list.size(), 20u);

    setGameTextArea(baseSize.width, baseSize.height);
    refreshGameFonts();
    const SizeFigures base = measure(baseSize, list, smallFont, "drawn");
    printFigures("drawn", baseSize, base);
    for (char letter : {'l', 'k', 'b'}) ASSERT_GT(base.widestRise.count(letter), 0u) << letter;

    // The same glyphs as the 800 x 600 picture has, stretched: the measure must see them soft.
    GlyphFont stretched;
    ASSERT_EQ(createGlyphFont(stretched, gameFontPath, smallFontSize), nullptr);

    for (const AreaSize& size : largerSizes) {
        SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
        setGameTextArea(size.width, size.height);
        EXPECT_TRUE(refreshGameFonts());
        const SizeFigures drawn = measure(size, list, smallFont, "drawn");
        printFigures("drawn", size, drawn);
        for (const auto& letter : base.widestRise)
            EXPECT_LE(drawn.widestRise.at(letter.first), letter.second + 0.05f)
                << "the stems of \"" << letter.first << "\" are softer than at 800 x 600";

        const SizeFigures soft = measure(size, list, stretched, "stretched");
        printFigures("stretched", size, soft);
        float softest = 0;
        for (const auto& letter : base.widestRise)
            softest = std::max(softest, soft.widestRise.at(letter.first) - letter.second);
        EXPECT_GT(softest, 0.05f) << "stretched text passes the measure";
    }
    releaseGlyphFont(stretched);
    setGameTextArea(baseSize.width, baseSize.height);
    refreshGameFonts();
}

}  // namespace
