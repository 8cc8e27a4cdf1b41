// Credits: the scrolling list, its pictures and its two ways to end.
#include "game/credits.h"

#include <GL/gl.h>

#include "common/frame_time.h"
#include "common/game_flags.h"
#include "common/input_state.h"
#include "game/game_flow.h"
#include "game/hud.h"
#include "game/overlay_picture.h"
#include "resources/game_sounds.h"
#include "resources/glyph_font.h"
#include "world/scene.h"

Credits credits;

namespace {

constexpr float startScroll = 1250;
constexpr float endScroll = -850;
constexpr float scrollSpeed = 25;  // units per second

enum class Item { Logo, Powered, LargeText, SmallText };

struct CreditsItem {
    Item kind;
    int x;
    int offset;  // from scrollY; a picture's top edge, a text's baseline
    const char* czech;
    const char* english;
};

// The roles differ by language; the names credit what made the game and are the same in both.
const char teamName[] = "Bay Courier team";
const char generatorName[] = "Bay Courier content generator";

const CreditsItem items[] = {
    {Item::Logo, 272, -650, nullptr, nullptr},
    {Item::LargeText, 370, -360, "and", "and"},
    {Item::Powered, 272, -300, nullptr, nullptr},
    {Item::SmallText, 350, -220, "   Development team", "   Development team"},
    {Item::LargeText, 300, -140, "     N\xE1vrh", "     Design"},
    {Item::LargeText, 230, -110, teamName, teamName},
    {Item::LargeText, 300, 0, "Programov\xE1n\xED", " Programmer"},
    {Item::LargeText, 230, 30, teamName, teamName},
    {Item::LargeText, 300, 140, "   3D grafika ", "   3D graphic "},
    {Item::LargeText, 300, 170, "Generated models:", "Generated models:"},
    {Item::LargeText, 230, 200, generatorName, generatorName},
    {Item::LargeText, 300, 310, "   2D grafika ", "   2D graphic "},
    {Item::LargeText, 300, 340, generatorName, generatorName},
    {Item::LargeText, 300, 450, "     Hudba   ", "     Music   "},
    {Item::LargeText, 250, 480, generatorName, generatorName},
    {Item::LargeText, 300, 590, "   Thanks to  ", "   Thanks to  "},
    {Item::LargeText, 250, 620, "   Freetype 2 library  ", "   Freetype 2 library  "},
    {Item::LargeText, 250, 650, "   SDL 2 library  ", "   SDL 2 library  "},
    {Item::LargeText, 250, 680, "   OpenAL Soft  ", "   OpenAL Soft  "},
    {Item::LargeText, 250, 710, "   libsndfile  ", "   libsndfile  "},
};

void drawItem(const CreditsItem& item) {
    // Truncated towards zero, as the places are whole overlay units.
    const int y = int(credits.scrollY + float(item.offset));
    const char* text = language != 0 ? item.english : item.czech;
    switch (item.kind) {
    case Item::Logo:
        drawUprightPicture(hud.logoSlot, float(item.x), float(y), float(item.x + 256), float(y + 256));
        break;
    case Item::Powered:
        drawUprightPicture(hud.poweredSlot, float(item.x), float(y), float(item.x + 256), float(y + 64));
        break;
    case Item::LargeText:
        printText(text, largeFont, item.x, y, 1.0f, 1.0f, 1.0f);
        break;
    case Item::SmallText:
        printText(text, smallFont, item.x, y, 1.0f, 1.0f, 1.0f);
        break;
    }
}

}  // namespace

void startCredits() { credits.scrollY = startScroll; }

void drawCredits() {
    setOverlayProjection();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);

    if (escapeRequested) {
        escapeRequested = false;
        gameFlow.menuState = MainMenu;
        FSOUND_StopSound(musicChannel);
        FSOUND_PlaySound(musicChannel, gameSounds.menuMusic);
    }
    credits.scrollY -= float(frameTime * scrollSpeed);
    if (credits.scrollY <= endScroll) gameFlow.menuState = MainMenu;

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    for (const CreditsItem& item : items) drawItem(item);
    // Fixed, and drawn last, so the list passes under it; the texts leave the colour white.
    drawUprightPicture(hud.topSlot, 0, 0, 800, 64);
}
