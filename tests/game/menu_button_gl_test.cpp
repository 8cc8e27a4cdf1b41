// Tests for the menu button: the strict hit test, the highlight of active buttons only, and the
// click taken by the first clicked button of a chain.
#include "game/menu_button.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "common/game_flags.h"
#include "common/input_state.h"
#include "resources/glyph_font.h"
#include "support/gl_window.h"
#include "world/scene.h"

namespace {

bool openWindowWithFonts() {
    static const bool ready = openTestWindow() && createGameFonts();
    return ready;
}

// The New game button: left 550, top 322, right 700, bottom 340.
MenuButton newGameButton(bool active) {
    MenuButton button;
    button.left = 550;
    button.bottom = 340;
    button.right = 700;
    button.top = 322;
    button.captionCzech = "Nov\xE1 hra";
    button.captionEnglish = "New game";
    button.code = 1;
    button.active = active;
    return button;
}

struct Ink {
    int red = 0;   // clearly red pixels
    int black = 0;  // dark pixels
};

// Draws the button once over white and counts the caption's pixels around its baseline.
Ink drawOverWhite(MenuButton& button, int x, int y, int& result, int codePassedIn) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    setOverlayProjection();
    result = button.updateButton(x, y, codePassedIn);
    const auto frame = readBackBuffer();
    Ink ink;
    for (int py = button.bottom - 30; py < button.bottom + 10; ++py)
        for (int px = button.left - 5; px < button.right + 5; ++px) {
            const Rgb p = pixelAt(frame, px, py);
            if (p.r > 150 && p.g < 90 && p.b < 90) ++ink.red;
            if (p.r < 90 && p.g < 90 && p.b < 90) ++ink.black;
        }
    return ink;
}

TEST(MenuButtonGlTest, HitTestIsStrictAndOnlyAnActiveButtonTurnsRed) {
    ASSERT_TRUE(openWindowWithFonts());
    language = 1;
    struct Case {
        const char* what;
        int x, y;
        bool active, clicked;
        bool hovered;
        int result;  // with 0 passed in
        bool clickLeft;
    };
    const Case cases[] = {
        {"inside, clicked", 600, 330, true, true, true, 1, false},
        {"inside, no click", 600, 330, true, false, true, 0, false},
        {"just inside the top-left corner", 551, 323, true, true, true, 1, false},
        {"just inside the bottom-right corner", 699, 339, true, true, true, 1, false},
        {"on the left border", 550, 330, true, true, false, 0, true},
        {"on the right border", 700, 330, true, true, false, 0, true},
        {"on the top border", 600, 322, true, true, false, 0, true},
        {"on the bottom border", 600, 340, true, true, false, 0, true},
        {"far outside", 100, 100, true, true, false, 0, true},
        // An inactive button stays black under the cursor and still takes the click.
        {"inactive, inside, clicked", 600, 330, false, true, true, 1, false},
        {"inactive, inside, no click", 600, 330, false, false, true, 0, false},
    };
    for (const Case& c : cases) {
        MenuButton button = newGameButton(c.active);
        mouseClicked = c.clicked;
        int result = -1;
        const Ink ink = drawOverWhite(button, c.x, c.y, result, 0);
        EXPECT_EQ(button.hovered, c.hovered) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(mouseClicked, c.clickLeft) << c.what;
        const bool red = c.hovered && c.active;
        EXPECT_EQ(ink.red > 20, red) << c.what << ": " << ink.red << " red pixels";
        EXPECT_EQ(ink.black > 20, !red) << c.what << ": " << ink.black << " black pixels";
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.what;
    }
    mouseClicked = false;
}

TEST(MenuButtonGlTest, TheFirstClickedButtonOfAChainTakesTheClick) {
    ASSERT_TRUE(openWindowWithFonts());
    // Two buttons on one rectangle: the table never overlaps them, so this is the only way to see
    // which of a chain takes a click.
    MenuButton first = newGameButton(true), second = newGameButton(true);
    first.code = 3;
    second.code = 4;
    mouseClicked = true;
    int result = first.updateButton(600, 330, 0);
    result = second.updateButton(600, 330, result);
    EXPECT_EQ(result, 3);
    EXPECT_FALSE(mouseClicked);
    EXPECT_TRUE(second.hovered);

    // Nothing clicked: the chain yields the value it started with.
    result = first.updateButton(600, 330, 7);
    result = second.updateButton(600, 330, result);
    EXPECT_EQ(result, 7);
}

TEST(MenuButtonGlTest, CaptionFollowsTheLanguage) {
    ASSERT_TRUE(openWindowWithFonts());
    // "New game" and "Nova hra" differ in width: the English caption reaches further right.
    struct Case {
        int language;
        const char* expectedCaption;
    };
    const Case cases[] = {{0, "Nov\xE1 hra"}, {1, "New game"}};
    int widths[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        language = cases[i].language;
        MenuButton button = newGameButton(true);
        int result = 0;
        mouseClicked = false;
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        setOverlayProjection();
        button.updateButton(0, 0, result);
        const auto frame = readBackBuffer();
        for (int px = 550; px < 800; ++px)
            for (int py = 315; py < 345; ++py)
                if (pixelAt(frame, px, py).r < 90) widths[i] = std::max(widths[i], px - 550);
    }
    EXPECT_GT(widths[1], widths[0] + 5) << "Czech " << widths[0] << ", English " << widths[1];
}

}  // namespace
