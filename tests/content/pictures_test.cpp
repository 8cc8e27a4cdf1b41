// Tests for the generated pictures: sizes, and colour-key holes and light areas where their drawers need them.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "resources/texture_loader.h"
#include "support/picture_sizes.h"

namespace {

const std::string hud = "data/textures/hud/";

BitmapImage loadPicture(const std::string& path) {
    BitmapImage image;
    EXPECT_TRUE(decodeBitmap(path.c_str(), image)) << path;
    return image;
}

// Where the game draws a picture in the 800 x 600 overlay: an upright quad from (x0, y0) to
// (x1, y1) whose top edge carries texture t = tTop and bottom edge t = tBottom.
struct Placement {
    float x0, y0, x1, y1;
    float tTop = 1, tBottom = 0;
};

struct Texel {
    int r, g, b;
    bool keyed;
};

// The texel that covers the centre of screen pixel (x, y). t = 0 is the first stored row.
Texel texelOnScreen(const BitmapImage& image, const Placement& place, int x, int y) {
    const float s = (x + 0.5f - place.x0) / (place.x1 - place.x0);
    const float t = place.tTop + (place.tBottom - place.tTop) * ((y + 0.5f - place.y0) / (place.y1 - place.y0));
    const int column = std::clamp(static_cast<int>(s * image.width), 0, image.width - 1);
    const int row = std::clamp(static_cast<int>(t * image.height), 0, image.height - 1);
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(row) * image.width + column) * 4];
    return {p[0], p[1], p[2], p[3] != 0};
}

// A light surface that black text reads well on.
bool isLight(const Texel& t) { return !t.keyed && std::min({t.r, t.g, t.b}) >= 140; }
bool isDark(const Texel& t) { return !t.keyed && std::max({t.r, t.g, t.b}) <= 70; }

// The ink box of a Windows-1250 line printed with printText at a font size, from the real font.
struct InkBox {
    int x0, y0, x1, y1;
};

class FontFace {
public:
    FontFace() {
        if (FT_Init_FreeType(&library_) == 0) FT_New_Face(library_, "data/fonts/font.ttf", 0, &face_);
    }
    ~FontFace() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    bool ok() const { return face_ != nullptr; }

    InkBox inkOf(const std::string& text, int size, int x, int baseline) const {
        static const unsigned short czech[][2] = {{138, 352}, {154, 353}, {141, 356}, {157, 357}, {142, 381}, {158, 382},
                                                  {200, 268}, {232, 269}, {204, 282}, {236, 283}, {207, 270}, {239, 271},
                                                  {210, 327}, {242, 328}, {216, 344}, {248, 345}, {217, 366}, {249, 367}};
        FT_Set_Char_Size(face_, size * 64, size * 64, 96, 96);
        InkBox box{100000, 100000, -100000, -100000};
        int pen = x;
        for (unsigned char byte : text) {
            unsigned code = byte;
            for (const auto& entry : czech)
                if (entry[0] == byte) code = entry[1];
            FT_Load_Glyph(face_, FT_Get_Char_Index(face_, code), FT_LOAD_DEFAULT);
            FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL);
            const FT_GlyphSlot g = face_->glyph;
            if (g->bitmap.width > 0) {
                box.x0 = std::min(box.x0, pen + g->bitmap_left);
                box.x1 = std::max(box.x1, pen + g->bitmap_left + static_cast<int>(g->bitmap.width));
                box.y0 = std::min(box.y0, baseline - g->bitmap_top);
                box.y1 = std::max(box.y1, baseline - g->bitmap_top + static_cast<int>(g->bitmap.rows));
            }
            pen += static_cast<int>(g->advance.x >> 6);
        }
        return box;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

TEST(PicturesTest, EveryPictureDecodesAtItsSizeWithoutStrayKeyColours) {
    for (const PictureSize& c : overlayPictures) {
        const BitmapImage image = loadPicture(c.path);
        EXPECT_EQ(image.width, c.width) << c.path;
        EXPECT_EQ(image.height, c.height) << c.path;
        // Anti-aliased edges are blended towards the picture's own colours, never towards the key,
        // so no visible texel may look almost like magenta.
        int strays = 0;
        for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
            const std::uint8_t* p = &image.rgba[i];
            if (p[3] == 0 && p[0] > 180 && p[2] > 180 && p[1] < 100) ++strays;
        }
        EXPECT_EQ(strays, 0) << c.path;
    }
}

// A Windows-1250 text and where the game prints it.
struct PrintedText {
    const char* text;
    int x, baseline;
};

TEST(PicturesTest, MenuBackgroundHasLightPanelsBehindTextsAndWindowsOntoTheBay) {
    FontFace font;
    ASSERT_TRUE(font.ok());
    const BitmapImage background = loadPicture(hud + "pozadi.bmp");
    ASSERT_EQ(background.width, 1024);
    const Placement place{0, 0, 1024, 1024};

    // Every caption, warning and question the menu prints in black, in both languages.
    const PrintedText blackTexts[] = {
        {"Pokra\xE8ovat", 550, 310}, {"Continue", 550, 310}, {"Nov\xE1 hra", 550, 340}, {"New game", 550, 340},
        {"Nahr\xE1t hru", 550, 370}, {"Load game", 550, 370}, {"Nastaven\xED", 550, 400}, {"Options", 550, 400},
        {"Auto\xF8i", 550, 430}, {"Credits", 550, 430}, {"Konec", 550, 460}, {"Quit", 550, 460},
        {"Ano", 250, 250}, {"Yes", 250, 250}, {"Ne", 400, 250}, {"No", 400, 250},
        {"Zp\xECt", 450, 500}, {"Back", 450, 500}, {"Odrazy na vod\xEC", 150, 210}, {"Reflection", 150, 210},
        {"\xC8" "esky", 150, 170}, {"English", 150, 170},
        {"Pokud za\xE8nete hr\xE1t od za\xE8\xE1tku,", 150, 180}, {"p\xF8ijdete o ulo\x9E" "enou pozici !", 150, 205},
        {"Save game will lost,", 170, 180}, {"if you start play new game !", 170, 205},
        {"Opravdu konec ?", 250, 200}, {"Really quit ?", 250, 200},
    };
    // Each stands on light ground with a margin round its ink, measured with the game's own font,
    // so no panel edge, pin-line or fitting crowds it.
    const int marginX = 6, marginY = 4;
    for (const PrintedText& t : blackTexts) {
        const InkBox box = font.inkOf(t.text, 24, t.x, t.baseline);
        int dim = 0;
        for (int y = box.y0 - marginY; y < box.y1 + marginY; ++y)
            for (int x = box.x0 - marginX; x < box.x1 + marginX; ++x)
                if (!isLight(texelOnScreen(background, place, x, y))) ++dim;
        EXPECT_EQ(dim, 0) << t.text << " is not on a light panel with a margin of " << marginX << " by " << marginY;
    }

    // The red failure text is printed before the background and must be seen through it.
    // The menu boat lies left of the middle just below the horizon, in front of the camera.
    struct Window {
        const char* what;
        InkBox box;
    };
    const Window windows[] = {
        {"Mise nesplnena", font.inkOf("Mise nespln\xECna", 24, 300, 300)},
        {"Mission failed", font.inkOf("Mission failed", 24, 300, 300)},
        {"menu boat", {170, 330, 320, 440}},
    };
    for (const Window& w : windows) {
        int covered = 0;
        for (int y = w.box.y0; y < w.box.y1; ++y)
            for (int x = w.box.x0; x < w.box.x1; ++x)
                if (!texelOnScreen(background, place, x, y).keyed) ++covered;
        EXPECT_EQ(covered, 0) << w.what << " is covered by the background";
    }
}

TEST(PicturesTest, DashboardLeavesTheSceneFreeAndCentresItsInstruments) {
    const BitmapImage strip = loadPicture(hud + "hud.bmp");
    ASSERT_EQ(strip.width, 1024);
    const Placement place{0, 472, 1024, 600};

    // The strip's top rows, the corner above the compass and everything right of the instruments
    // show the scene, where the boat sits at the bottom middle of the view.
    for (int x = 0; x < 800; ++x)
        for (int y = 472; y < 476; ++y) ASSERT_TRUE(texelOnScreen(strip, place, x, y).keyed) << x << ", " << y;
    for (int x = 150; x < 300; ++x)
        for (int y = 472; y < 500; ++y) ASSERT_TRUE(texelOnScreen(strip, place, x, y).keyed) << x << ", " << y;
    for (int x = 300; x < 800; ++x)
        for (int y = 472; y < 600; ++y) ASSERT_TRUE(texelOnScreen(strip, place, x, y).keyed) << x << ", " << y;

    // Speed marks: the scale runs clockwise from 0 at 115 degrees left of straight up to 200 at
    // 85 degrees right of it, around the needle's pivot at (65, 538); below the pivot it is empty.
    const float degree = 0.017453292f, markRadius = 43;
    struct Mark {
        float degreesFromUp;
        bool marked;
    };
    const Mark marks[] = {{-115, true}, {-15, true}, {85, true}, {-135, false}, {165, false}, {105, false}};
    for (const Mark& m : marks) {
        const int x = static_cast<int>(std::lround(65 + markRadius * std::sin(m.degreesFromUp * degree)));
        const int y = static_cast<int>(std::lround(538 - markRadius * std::cos(m.degreesFromUp * degree)));
        const Texel t = texelOnScreen(strip, place, x, y);
        EXPECT_FALSE(t.keyed) << m.degreesFromUp;
        EXPECT_EQ(isDark(t), m.marked) << "mark at " << m.degreesFromUp << " degrees";
    }
    EXPECT_FALSE(isLight(texelOnScreen(strip, place, 65, 538))) << "the pivot has a hub";
    EXPECT_TRUE(isLight(texelOnScreen(strip, place, 65, 538 + 20))) << "the dial face below the pivot";

    // The compass rose (80 x 80 about (166, 561)) turns inside a solid ring.
    for (int a = 0; a < 360; a += 15) {
        const int x = static_cast<int>(std::lround(166 + 44 * std::sin(a * degree)));
        const int y = static_cast<int>(std::lround(561 - 44 * std::cos(a * degree)));
        if (y < 600) {
            EXPECT_FALSE(texelOnScreen(strip, place, x, y).keyed) << "ring at " << a;
        }
    }
}

TEST(PicturesTest, TurningPicturesPivotWhereTheyAreTurned) {
    // The compass rose, drawn 80 x 80 and turned about its centre, shows north up in red.
    const BitmapImage rose = loadPicture(hud + "kompas-up.bmp");
    const Placement rosePlace{-40, -40, 40, 40};
    EXPECT_FALSE(texelOnScreen(rose, rosePlace, 0, 0).keyed);
    for (int corner : {-40, 39}) {
        EXPECT_TRUE(texelOnScreen(rose, rosePlace, corner, -40).keyed);
        EXPECT_TRUE(texelOnScreen(rose, rosePlace, corner, 39).keyed);
    }
    const Texel north = texelOnScreen(rose, rosePlace, -1, -12), south = texelOnScreen(rose, rosePlace, -1, 12);
    EXPECT_GT(north.r, north.g + 80) << "north point";
    EXPECT_LT(south.r, south.g + 40) << "south point";

    // The needle, drawn from (-4, -40) to (4, 10) about its pivot, points up from a hub there;
    // as the map pointer it is the same picture drawn 16 x 16.
    const BitmapImage needle = loadPicture(hud + "mapa_kur.bmp");
    const Placement needlePlace{-4, -40, 4, 10};
    EXPECT_FALSE(texelOnScreen(needle, needlePlace, -1, 0).keyed);
    EXPECT_FALSE(texelOnScreen(needle, needlePlace, -1, -38).keyed) << "tip";
    EXPECT_TRUE(texelOnScreen(needle, needlePlace, -4, -40).keyed);
    EXPECT_TRUE(texelOnScreen(needle, needlePlace, 3, -40).keyed);
    EXPECT_TRUE(texelOnScreen(needle, needlePlace, -4, 9).keyed);

    // The cursor's hot spot is its top-left texel, the arrow's tip.
    const BitmapImage cursor = loadPicture(hud + "kurzor.bmp");
    const Placement cursorPlace{0, 0, 32, 32};
    EXPECT_FALSE(texelOnScreen(cursor, cursorPlace, 0, 0).keyed);
    EXPECT_TRUE(texelOnScreen(cursor, cursorPlace, 31, 0).keyed);
    EXPECT_TRUE(texelOnScreen(cursor, cursorPlace, 31, 31).keyed);
}

TEST(PicturesTest, TextLinesStandOnLightPanelsAndTheLoadingCaptionOnDark) {
    // Each case is one printed line: the middle of its x-height band from its start to where the
    // picture under it ends (or the screen does), as the picture is drawn there.
    struct Case {
        const char* picture;
        Placement place;
        int x0, x1, baseline;
        bool wantLight;
    };
    const Placement message{250, 180, 560, 350}, goal{50, 50, 350, 110}, debug{5, 5, 200, 72, 0.6f, 0.0f};
    const Placement info{720, 0, 800, 40}, loading{0, 0, 1024, 1024};
    const Case cases[] = {
        {"zatext.bmp", message, 263, 548, 198, true},  // the header
        {"zatext.bmp", message, 260, 548, 230, true},  // the first and the last of the six lines
        {"zatext.bmp", message, 260, 548, 330, true},
        {"zatext.bmp", goal, 60, 340, 70, true},
        {"zatext.bmp", goal, 60, 340, 100, true},
        {"zatext.bmp", debug, 10, 196, 20, true},
        {"zatext.bmp", debug, 10, 196, 65, true},
        {"info.bmp", info, 750, 800, 18, true},  // the timer and the condition
        {"info.bmp", info, 750, 800, 36, true},
        {"../loading.bmp", loading, 600, 800, 580, false},  // "Loading, please wait" in white
    };
    for (const Case& c : cases) {
        const BitmapImage image = loadPicture(hud + c.picture);
        const int y = c.baseline - 5;
        int wrong = 0;
        for (int x = c.x0; x < c.x1; ++x) {
            const Texel t = texelOnScreen(image, c.place, x, y);
            if (c.wantLight ? !isLight(t) : !isDark(t)) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.picture << ", line at " << c.baseline;
    }
}

// The credits scroll the logo, the "powered" badge and the texts between them as one list; every
// text must stand on black with a clear gap to the pictures above and below it.
TEST(PicturesTest, CreditsTextsKeepClearOfTheLogoAndTheBadge) {
    FontFace font;
    ASSERT_TRUE(font.ok());
    const BitmapImage logo = loadPicture(hud + "logo_pellmark.bmp");
    const BitmapImage badge = loadPicture(hud + "powered.bmp");
    // Offsets from the scroll position, which is 0 here.
    const Placement logoPlace{272, -650, 528, -394}, badgePlace{272, -300, 528, -236};
    struct Case {
        const char* text;
        int size, x, baseline;
    };
    const Case cases[] = {
        {"and", 24, 370, -360},
        {"   Development team", 16, 350, -220},
    };
    const int gap = 2;
    for (const Case& c : cases) {
        const InkBox box = font.inkOf(c.text, c.size, c.x, c.baseline);
        int touched = 0;
        for (int y = box.y0 - gap; y < box.y1 + gap; ++y)
            for (int x = box.x0 - gap; x < box.x1 + gap; ++x) {
                for (const auto& [image, place] : {std::pair{&logo, logoPlace}, std::pair{&badge, badgePlace}}) {
                    if (x < place.x0 || x >= place.x1 || y < place.y0 || y >= place.y1) continue;
                    if (!texelOnScreen(*image, place, x, y).keyed) ++touched;
                }
            }
        EXPECT_EQ(touched, 0) << "\"" << c.text << "\" runs into a picture";
    }
}

// The font may be passed on only with its licence: the licence file stands beside it and names
// the font the game really ships.
TEST(PicturesTest, FontShipsWithItsLicence) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Face(library, "data/fonts/font.ttf", 0, &face), 0);
    const std::string family = face->family_name ? face->family_name : "";
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    EXPECT_EQ(family, "Liberation Sans Narrow");

    std::ifstream in("data/fonts/LICENSE", std::ios::binary);
    ASSERT_TRUE(in) << "no data/fonts/LICENSE";
    std::ostringstream all;
    all << in.rdbuf();
    const std::string licence = all.str();
    for (const char* words : {"Liberation Sans Narrow", "Red Hat", "GNU General Public License v.2",
                              "GNU GENERAL PUBLIC LICENSE", "Version 2, June 1991"})
        EXPECT_NE(licence.find(words), std::string::npos) << "the licence does not say \"" << words << "\"";
}

}  // namespace
