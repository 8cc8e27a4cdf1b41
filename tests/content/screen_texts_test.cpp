// Content test: every text the game prints at a fixed place, in both languages, measured with the
// game's font as the renderer lays it out, ends inside the screen and inside its panel.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/font_metrics.h"

namespace {

struct FixedText {
    const char* text;  // Windows-1250
    int size;          // 24 large, 16 small
    int x;
    int limit;  // the first column the text must not reach: the screen's edge or its panel's
    const char* where;
};

const FixedText fixedTexts[] = {
    {"Loading, please wait", 16, 600, 800, "loading caption"},
    // The HUD's top-right box; the widest timer of a mission is 10:00, the widest condition 100%,
    // and a failing frame shows at most a few negative seconds.
    {"10:00", 16, 750, 800, "timer"},
    {"8:88", 16, 750, 800, "timer"},
    {"0:0-9", 16, 750, 800, "timer of a failing frame"},
    {"100%", 16, 750, 800, "condition"},
    {"-99%", 16, 750, 800, "condition after a crash"},
    // The debug panel from x 5 to 200; the eye stays within the hard limits -2000 to 10192.
    {"FPS : inf", 16, 10, 200, "debug panel"},
    {"FPS : 9999.000000", 16, 10, 200, "debug panel"},
    {"GPS X : 8191.750000", 16, 10, 200, "debug panel"},
    {"GPS X : 10191.999023", 16, 10, 200, "debug panel"},
    {"GPS Y : -1999.999023", 16, 10, 200, "debug panel"},
    {"Vyska : -9.000000", 16, 10, 200, "debug panel"},
    {"Vyska : 255.000000", 16, 10, 200, "debug panel"},
    {"Varnok Transport", 16, 263, 553, "message panel"},
    {"Opou\x9At\xEDte hern\xED \xFAzem\xED,", 24, 300, 800, "boundary warning"},
    {"     ihned se oto\xE8te", 24, 300, 800, "boundary warning"},
    {"Mise nespln\xECna", 24, 300, 800, "failure notice"},
    {"Mission failed", 24, 300, 800, "failure notice"},
    {"Pokud za\xE8nete hr\xE1t od za\xE8\xE1tku,", 24, 150, 800, "new-game warning"},
    {"p\xF8ijdete o ulo\x9E" "enou pozici !", 24, 150, 800, "new-game warning"},
    {"Save game will lost,", 24, 170, 800, "new-game warning"},
    {"if you start play new game !", 24, 170, 800, "new-game warning"},
    {"Opravdu konec ?", 24, 250, 800, "quit question"},
    {"Really quit ?", 24, 250, 800, "quit question"},
    // Buttons: a caption stays inside its 150-wide hot rectangle where another button or the
    // column's edge follows; the options' captions have the screen to their right.
    {"Pokra\xE8ovat", 24, 550, 700, "Continue button"},
    {"Continue", 24, 550, 700, "Continue button"},
    {"Nov\xE1 hra", 24, 550, 700, "New game button"},
    {"New game", 24, 550, 700, "New game button"},
    {"Nahr\xE1t hru", 24, 550, 700, "Load game button"},
    {"Load game", 24, 550, 700, "Load game button"},
    {"Nastaven\xED", 24, 550, 700, "Options button"},
    {"Options", 24, 550, 700, "Options button"},
    {"Auto\xF8i", 24, 550, 700, "Credits button"},
    {"Credits", 24, 550, 700, "Credits button"},
    {"Konec", 24, 550, 700, "Quit button"},
    {"Quit", 24, 550, 700, "Quit button"},
    {"Ano", 24, 250, 400, "Yes button"},
    {"Yes", 24, 250, 400, "Yes button"},
    {"Ne", 24, 400, 550, "No button"},
    {"No", 24, 400, 550, "No button"},
    {"Zp\xECt", 24, 450, 600, "Back button"},
    {"Back", 24, 450, 600, "Back button"},
    {"\xC8" "esky", 24, 150, 800, "Language button"},
    {"English", 24, 150, 800, "Language button"},
    {"Odrazy na vod\xEC", 24, 150, 800, "Reflection button"},
    {"Reflection", 24, 150, 800, "Reflection button"},
    // Credits.
    {"and", 24, 370, 800, "credits"},
    {"   Development team", 16, 350, 800, "credits"},
    {"     N\xE1vrh", 24, 300, 800, "credits"},
    {"     Design", 24, 300, 800, "credits"},
    {"Programov\xE1n\xED", 24, 300, 800, "credits"},
    {" Programmer", 24, 300, 800, "credits"},
    {"   3D grafika ", 24, 300, 800, "credits"},
    {"   3D graphic ", 24, 300, 800, "credits"},
    {"   2D grafika ", 24, 300, 800, "credits"},
    {"   2D graphic ", 24, 300, 800, "credits"},
    {"     Hudba   ", 24, 300, 800, "credits"},
    {"     Music   ", 24, 300, 800, "credits"},
    {"   Thanks to  ", 24, 300, 800, "credits"},
    {"   Freetype 2 library  ", 24, 250, 800, "credits"},
};

TEST(ScreenTextsTest, EveryFixedTextEndsInsideTheScreenAndItsPanel) {
    MeasuredFont fonts[2];
    std::string error;
    ASSERT_TRUE(fonts[0].load("data/fonts/font.ttf", 24, error)) << error;
    ASSERT_TRUE(fonts[1].load("data/fonts/font.ttf", 16, error)) << error;
    for (const FixedText& t : fixedTexts) {
        const MeasuredFont& font = fonts[t.size == 24 ? 0 : 1];
        const TextExtent extent = font.measure(t.text);
        // The ink must fit; the pen may end a pixel past it without drawing anything there.
        const int inkEnd = t.x + extent.inkRight;
        std::printf("%-22s x %3d ink ends %3d, pen %3d, limit %3d\n", t.where, t.x, inkEnd, t.x + extent.advance,
                    t.limit);
        EXPECT_LE(inkEnd, t.limit) << t.where << ": \"" << t.text << "\"";
        for (const char* at = t.text; *at; ++at)
            EXPECT_TRUE(*at == ' ' || font.hasGlyph[rendererCodePoint(static_cast<unsigned char>(*at))])
                << t.where << ": the font lacks byte " << int(static_cast<unsigned char>(*at));
    }
}

}  // namespace
