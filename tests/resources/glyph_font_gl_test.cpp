// OpenGL tests for the glyph fonts: glyph textures and lists, text drawing, the state it leaves, failures.
#include "resources/glyph_font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "common/regular_file.h"
#include "platform/message_box.h"
#include "resources/font_face.h"
#include "resources/texture_loader.h"
#include "support/font_metrics.h"
#include "support/gl_window.h"
#include "support/irregular_paths.h"
#include "support/temp_folder.h"

namespace {

// Both game fonts built once from the generated font file, with FreeType's own measurements of it.
struct Fonts {
    GlyphFont large, small;
    MeasuredFont largeMetrics, smallMetrics;
    std::string failure;
};

const Fonts& fonts() {
    static Fonts* built = [] {
        Fonts* f = new Fonts;
        if (!openTestWindow()) {
            f->failure = "no window";
            return f;
        }
        if (const char* failure = createGlyphFont(f->large, gameFontPath, largeFontSize)) f->failure = failure;
        if (const char* failure = createGlyphFont(f->small, gameFontPath, smallFontSize)) f->failure = failure;
        std::string error;
        if (!f->largeMetrics.load(gameFontPath, largeFontSize, error) ||
            !f->smallMetrics.load(gameFontPath, smallFontSize, error))
            f->failure = error;
        return f;
    }();
    return *built;
}

int powerOfTwoAtLeast(int value) {
    int side = 1;
    while (side < value) side *= 2;
    return side;
}

// A y-up frame of window pixels, as the glyph lists expect.
void setPixelFrame() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 0, 600, -1, 1);
}

float projectionX() {
    float m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    return m[12] * 400.0f + 400.0f;  // translation back in pixels of the 800-wide frame
}

struct FeedbackVertex {
    float x, y, s, t;
};

// The polygons a display list draws, read back through OpenGL's feedback mode in window pixels.
std::vector<std::vector<FeedbackVertex>> polygonsOfList(GLuint list) {
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_4D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glCallList(list);
    const GLint count = glRenderMode(GL_RENDER);
    std::vector<std::vector<FeedbackVertex>> polygons;
    for (GLint at = 0; at < count;) {
        const GLfloat token = buffer[at++];
        if (token != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        const int n = static_cast<int>(buffer[at++]);
        std::vector<FeedbackVertex> polygon;
        for (int v = 0; v < n; ++v, at += 12)  // x y z w, r g b a, s t r q
            polygon.push_back({buffer[at], buffer[at + 1], buffer[at + 8], buffer[at + 9]});
        polygons.push_back(polygon);
    }
    return polygons;
}

TEST(GlyphFontGlTest, EveryGlyphTextureIsItsBitmapPaddedToPowersOfTwo) {
    const Fonts& f = fonts();
    ASSERT_EQ(f.failure, "");
    const struct {
        const GlyphFont* font;
        const MeasuredFont* metrics;
    } sizes[] = {{&f.large, &f.largeMetrics}, {&f.small, &f.smallMetrics}};
    for (const auto& size : sizes) {
        for (int c = 0; c < GlyphFont::glyphCount; ++c) {
            glBindTexture(GL_TEXTURE_2D, size.font->glyphTextures[c]);
            GLint width = 0, height = 0, format = 0, minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
            ASSERT_EQ(width, powerOfTwoAtLeast(size.metrics->bitmapWidth[c])) << "code point " << c;
            ASSERT_EQ(height, powerOfTwoAtLeast(size.metrics->bitmapRows[c])) << "code point " << c;
            ASSERT_EQ(format, GL_RGBA);
            ASSERT_EQ(minFilter, GL_LINEAR);
            ASSERT_EQ(magFilter, GL_LINEAR);
            // A sample past the glyph's edge finds that edge, never the opposite one.
            ASSERT_EQ(wrapS, GL_CLAMP_TO_EDGE);
            ASSERT_EQ(wrapT, GL_CLAMP_TO_EDGE);
        }
    }

    // The texels: coverage as both luminance and alpha inside the bitmap, nothing in the padding.
    const int c = 0x159;  // ř: its caron and bowl leave blank texels inside the bitmap too
    const int width = f.largeMetrics.bitmapWidth[c], rows = f.largeMetrics.bitmapRows[c];
    const int textureWidth = powerOfTwoAtLeast(width), textureHeight = powerOfTwoAtLeast(rows);
    ASSERT_TRUE(textureWidth > width || textureHeight > rows) << "the glyph has no padding to look at";
    std::vector<GLubyte> texels(static_cast<size_t>(textureWidth) * textureHeight * 2);
    glBindTexture(GL_TEXTURE_2D, f.large.glyphTextures[c]);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    int inked = 0;
    for (int j = 0; j < textureHeight; ++j)
        for (int i = 0; i < textureWidth; ++i) {
            const GLubyte* texel = &texels[(static_cast<size_t>(j) * textureWidth + i) * 2];
            ASSERT_EQ(texel[0], texel[1]) << i << ", " << j;
            if (i >= width || j >= rows) {
                ASSERT_EQ(texel[1], 0) << "padding at " << i << ", " << j;
            }
            inked += texel[1] > 128;
        }
    EXPECT_GT(inked, 20);
    // Row 0 is the glyph's top: the caron, which stands apart from the bowl below it.
    int topInk = 0;
    for (int i = 0; i < width; ++i) topInk += texels[i * 2 + 1];
    EXPECT_GT(topInk, 0);
}

TEST(GlyphFontGlTest, GlyphListsDrawTheirBitmapUprightOnTheBaselineAndMoveThePen) {
    const Fonts& f = fonts();
    ASSERT_EQ(f.failure, "");
    struct Case {
        int codePoint;
        bool large;
    };
    // A descender, a caron, a plain capital, the space, a small digit, and a small "r" whose 5 x 11
    // bitmap lies in an 8 x 16 texture, so its quad reaches (5/8, 11/16).
    const Case cases[] = {{'g', true},   {0x159, true}, {'M', false}, {' ', true},
                          {' ', false},  {'1', false},  {'r', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code point " << c.codePoint << (c.large ? " large" : " small"));
        const GlyphFont& font = c.large ? f.large : f.small;
        const MeasuredFont& m = c.large ? f.largeMetrics : f.smallMetrics;
        const int width = m.bitmapWidth[c.codePoint], rows = m.bitmapRows[c.codePoint];
        const float s = static_cast<float>(width) / powerOfTwoAtLeast(width);
        const float t = static_cast<float>(rows) / powerOfTwoAtLeast(rows);
        setPixelFrame();
        glTranslatef(100, 200, 0);
        const auto polygons = polygonsOfList(font.listBase + c.codePoint);
        EXPECT_NEAR(projectionX(), 100.0f + m.advance[c.codePoint], 0.01) << "the pen moves by the advance";
        if (width == 0) {
            // A blank glyph's quad has no size; a driver may drop it from the feedback.
            for (const auto& polygon : polygons)
                for (const FeedbackVertex& v : polygon) EXPECT_FLOAT_EQ(v.x, polygons[0][0].x);
            continue;
        }
        ASSERT_FALSE(polygons.empty());
        const float left = 100.0f + m.bitmapLeft[c.codePoint];
        const float top = 200.0f + m.bitmapTop[c.codePoint];
        const FeedbackVertex corners[4] = {{left, top, 0, 0},
                                           {left, top - rows, 0, t},
                                           {left + width, top - rows, s, t},
                                           {left + width, top, s, 0}};
        // The driver may hand the quad back as two triangles: every vertex is one of the four
        // corners with its texture coordinates, and every corner is drawn.
        const auto sameCorner = [](const FeedbackVertex& a, const FeedbackVertex& b) {
            return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f && std::abs(a.s - b.s) < 1e-5f &&
                   std::abs(a.t - b.t) < 1e-5f;
        };
        bool drawn[4] = {false, false, false, false};
        for (const auto& polygon : polygons)
            for (const FeedbackVertex& v : polygon) {
                bool known = false;
                for (int k = 0; k < 4; ++k)
                    if (sameCorner(v, corners[k])) known = drawn[k] = true;
                EXPECT_TRUE(known) << "vertex (" << v.x << ", " << v.y << ") with (" << v.s << ", " << v.t << ")";
            }
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(drawn[k]) << "corner " << k;
    }
}

TEST(GlyphFontGlTest, TextRunsOnOneBaselineAcrossLineFeedsAndStopsAfter255Bytes) {
    const Fonts& f = fonts();
    ASSERT_EQ(f.failure, "");
    const MeasuredFont& m = f.smallMetrics;
    struct Case {
        std::string text;
        std::string drawnAs;  // the text whose advances the pen ends after
    };
    const Case cases[] = {
        {"ab\ncd", "abcd"},
        {"\n\n", ""},
        {"", ""},
        {"P\xF8" "\xEDstav\n", "P\xF8\xEDstav"},
        {std::string(255, 'i'), std::string(255, 'i')},
        {std::string(300, 'i'), std::string(255, 'i')},
        {std::string(254, 'i') + "\nW", std::string(254, 'i')},
    };
    for (const Case& c : cases) {
        setPixelFrame();
        drawGlyphText(f.small, c.text.c_str());
        EXPECT_NEAR(projectionX(), m.measure(c.drawnAs).advance, 0.01)
            << c.text.size() << " bytes: " << c.text.substr(0, 12);
    }

    // A line feed splits nothing on screen either: both words stand where one word would.
    const auto drawn = [&](const char* text) {
        glClear(GL_COLOR_BUFFER_BIT);
        loadOverlayFrame();
        printText(text, f.large, 100, 100, 1, 1, 1);
        return readBackBuffer();
    };
    EXPECT_EQ(drawn("Mise\nnespln\xECna"), drawn("Misenespln\xECna"));
}

TEST(GlyphFontGlTest, PrintTextLeavesTheStateItPromises) {
    const Fonts& f = fonts();
    ASSERT_EQ(f.failure, "");
    const char* const texts[] = {"", "Varnok Transport", "\n"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        loadOverlayFrame();
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glColor3f(0.2f, 0.4f, 0.6f);
        float before[16], after[16];
        glGetFloatv(GL_PROJECTION_MATRIX, before);
        printText(text, f.small, 40, 50, 1, 0, 0);
        glGetFloatv(GL_PROJECTION_MATRIX, after);
        EXPECT_TRUE(std::equal(before, before + 16, after)) << "the matrix is restored";
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
        float colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(colour[0], 1.0f);
        EXPECT_EQ(colour[1], 1.0f);
        EXPECT_EQ(colour[2], 1.0f);

        // drawGlyphText on its own leaves blending on, for coverage, and its lists selected.
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        drawGlyphText(f.large, text);
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        GLint source = 0, destination = 0, listBase = 0;
        glGetIntegerv(GL_BLEND_SRC, &source);
        glGetIntegerv(GL_BLEND_DST, &destination);
        glGetIntegerv(GL_LIST_BASE, &listBase);
        EXPECT_EQ(source, GL_SRC_ALPHA);
        EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
        EXPECT_EQ(static_cast<GLuint>(listBase), f.large.listBase);
    }
    glDisable(GL_BLEND);
}

// Columns [first, last] of the frame that hold ink of the text colour in rows [top, bottom].
struct InkSpan {
    int first = 10000, last = -1;
    int pixels = 0;
};
InkSpan redInk(const std::vector<std::uint8_t>& frame, int x0, int x1, int top, int bottom) {
    InkSpan span;
    for (int y = std::max(top, 0); y <= std::min(bottom, 599); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, 799); ++x) {
            const Rgb p = pixelAt(frame, x, y);
            if (p.r > 128 && p.g < 60 && p.b < 60) {
                span.first = std::min(span.first, x);
                span.last = std::max(span.last, x);
                ++span.pixels;
            }
        }
    return span;
}

// In a real window every letter of the Czech texts shows ink where FreeType puts its bitmap,
// the carons included, so no letter falls to a blank or to another code point's glyph.
TEST(GlyphFontGlTest, CzechTextsDrawInkForEveryLetter) {
    const Fonts& f = fonts();
    ASSERT_EQ(f.failure, "");
    const char* const texts[] = {"Mise nespln\xECna", "Opou\x9At\xEDte hern\xED \xFAzem\xED,",
                                 "\xC8\xCC\xCF\xD2\xD8\x8A\x8D\xD9\x8E \xE8\xEC\xEF\xF2\xF8\x9A\x9D\xF9\x9E"};
    const int x = 60, baseline = 300;
    for (const char* text : texts) {
        glClear(GL_COLOR_BUFFER_BIT);
        loadOverlayFrame();
        printText(text, f.large, x, baseline, 1, 0, 0);
        const auto frame = readBackBuffer();
        const MeasuredFont& m = f.largeMetrics;
        int pen = x;
        for (const char* at = text; *at; ++at) {
            const int c = rendererCodePoint(static_cast<unsigned char>(*at));
            if (m.bitmapWidth[c] > 0) {
                const int left = pen + m.bitmapLeft[c], top = baseline - m.bitmapTop[c];
                const InkSpan ink = redInk(frame, left, left + m.bitmapWidth[c] - 1, top, top + m.bitmapRows[c] - 1);
                EXPECT_GE(ink.pixels, 4) << "letter " << int(static_cast<unsigned char>(*at)) << " of " << text;
                // The bitmap's top rows: on an accented letter its accent, which a plain letter drawn
                // in its place would leave blank.
                const InkSpan accent = redInk(frame, left, left + m.bitmapWidth[c] - 1, top, top + 2);
                EXPECT_GT(accent.pixels, 0) << "letter " << int(static_cast<unsigned char>(*at)) << " of " << text;
            }
            pen += m.advance[c];
        }
    }
}

// The texts the game prints at fixed places, drawn where it draws them: each ends inside the
// screen or its panel, and what is drawn reaches as far as the font says (nothing cut off).
TEST(GlyphFontGlTest, FixedPlaceTextsEndInsideTheScreenAndTheirPanels) {
    const Fonts& f = fonts();
    ASSERT_EQ(f.failure, "");
    struct Case {
        const char* text;
        bool large;
        int x, y;
        int limit;  // the first column the text must not reach
        const char* where;
    };
    const Case cases[] = {
        {"Loading, please wait", false, 600, 580, 800, "loading caption"},
        {"10:00", false, 750, 18, 800, "timer"},
        {"100%", false, 750, 36, 800, "condition"},
        {"0:0-5", false, 750, 18, 800, "timer of a failing frame"},
        {"FPS : inf", false, 10, 20, 200, "debug panel"},
        {"FPS : 99999.000000", false, 10, 20, 200, "debug panel"},
        {"GPS X : 8191.750000", false, 10, 35, 200, "debug panel"},
        {"GPS Y : -1999.000000", false, 10, 50, 200, "debug panel"},
        {"Vyska : -9.000000", false, 10, 65, 200, "debug panel"},
        {"Varnok Transport", false, 263, 198, 560, "message panel"},
        {"Opou\x9At\xEDte hern\xED \xFAzem\xED,", true, 300, 280, 800, "boundary warning"},
        {"Mise nespln\xECna", true, 300, 300, 800, "failure notice"},
    };
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        loadOverlayFrame();
        printText(c.text, c.large ? f.large : f.small, c.x, c.y, 1, 0, 0);
        const auto frame = readBackBuffer();
        const InkSpan ink = redInk(frame, 0, 799, c.y - 40, c.y + 12);
        const int fontRight = c.x + (c.large ? f.largeMetrics : f.smallMetrics).measure(c.text).inkRight;
        EXPECT_LT(fontRight, c.limit) << c.where << ": \"" << c.text << "\" reaches " << fontRight;
        EXPECT_LT(ink.last, c.limit) << c.where << ": \"" << c.text << "\"";
        EXPECT_GE(ink.last, fontRight - 2) << c.where << ": \"" << c.text << "\" is cut short on screen";
        EXPECT_LE(ink.first, c.x + 3) << c.where << ": \"" << c.text << "\" starts late";
    }
}

// The game's two fonts built in a run folder (its data/fonts/font.ttf) stop the startup with one
// "ERROR" box that holds the text.
void expectGameFontsStopWith(const std::string& runFolder, const char* text) {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(runFolder.c_str()), 0);
    forgetAnsweredMessageBoxes();
    const bool built = createGameFonts();
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_FALSE(built);
    ASSERT_EQ(answeredMessageBoxes().size(), 1u);
    EXPECT_EQ(answeredMessageBoxes()[0].title, "ERROR");
    EXPECT_EQ(answeredMessageBoxes()[0].text, text);
}

TEST(GlyphFontGlTest, UnreadableFontFilesFailWithTheFileMessage) {
    ASSERT_TRUE(openTestWindow());
    TempFolder folder;
    const std::string paths[] = {folder.file("missing.ttf"), folder.write("broken.ttf", std::string(2000, 'x')),
                                 folder.write("empty.ttf", "")};
    for (const std::string& path : paths) {
        GlyphFont font;
        const char* failure = createGlyphFont(font, path.c_str(), 16);
        ASSERT_NE(failure, nullptr) << path;
        EXPECT_STREQ(failure, fontFileFailure) << path;
        EXPECT_EQ(font.glyphTextures, nullptr);
    }

    // The game's fonts from a run folder without the font: the player is told, startup stops.
    expectGameFontsStopWith(folder.path, fontFileFailure);
}

// The game's font with its units-per-em field (in the head table) set to another value: a
// two-byte change that scales every glyph.
std::string fontWithUnitsPerEm(unsigned unitsPerEm) {
    std::string font = fileContents(gameFontPath);
    auto read16 = [&](size_t at) { return (unsigned char)font[at] << 8 | (unsigned char)font[at + 1]; };
    auto read32 = [&](size_t at) { return std::uint32_t(read16(at)) << 16 | read16(at + 2); };
    const unsigned tables = font.size() > 12 ? read16(4) : 0;
    for (unsigned i = 0; i < tables; ++i) {
        const size_t entry = 12 + 16 * size_t(i);
        if (font.compare(entry, 4, "head") != 0) continue;
        const size_t field = read32(entry + 8) + 18;
        font[field] = char(unitsPerEm >> 8);
        font[field + 1] = char(unitsPerEm & 0xFF);
        return font;
    }
    return std::string();
}

// A damaged scale would make bitmaps thousands of pixels a side for every glyph; the first one
// over four ems stops the build as a broken font does, and the box says why.
TEST(GlyphFontGlTest, GlyphsOverFourEmsAreRefusedLikeABrokenFont) {
    ASSERT_TRUE(openTestWindow());
    TempFolder folder;
    const std::string damaged = fontWithUnitsPerEm(16);
    ASSERT_FALSE(damaged.empty()) << "the font has no head table";
    const std::string path = folder.write("data/fonts/font.ttf", damaged);
    for (unsigned size : {24u, 16u}) {
        GlyphFont font;
        EXPECT_STREQ(createGlyphFont(font, path.c_str(), size), glyphSizeFailure) << size;
        EXPECT_EQ(font.glyphTextures, nullptr);
    }
    // A font scaled up only a little (glyphs within four ems) still builds.
    folder.write("data/fonts/font.ttf", fontWithUnitsPerEm(1024));
    GlyphFont font;
    EXPECT_EQ(createGlyphFont(font, path.c_str(), 24), nullptr);
    releaseGlyphFont(font);

    folder.write("data/fonts/font.ttf", damaged);
    expectGameFontsStopWith(folder.path, glyphSizeFailure);
}

// A font file that is endless, huge or no file is refused before FreeType reads it, like a
// missing one.
TEST(GlyphFontGlTest, EndlessHugeOrIrregularFontFilesFailWithTheFileMessage) {
    ASSERT_TRUE(openTestWindow());
    TempFolder folder;
    for (Unbounded form : {Unbounded::Fifo, Unbounded::DevZero, Unbounded::Sparse8G, Unbounded::OverCap}) {
        const std::string path = folder.file("font.ttf");
        ASSERT_TRUE(makeUnboundedFile(path, form, fontFileCap, "true"));
        GlyphFont font;
        const char* failure = nullptr;
        EXPECT_TRUE(finishesPromptly([&] { failure = createGlyphFont(font, path.c_str(), 16); }, {}))
            << unboundedName(form);
        EXPECT_STREQ(failure, fontFileFailure) << unboundedName(form);
        EXPECT_EQ(font.glyphTextures, nullptr);
    }
}

// The quad of a glyph's list drawn with the pen at (100, 200) of the 800 x 600 y-up frame, as its
// corners' extremes, and the share of its texture it shows across.
struct ListQuad {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f, s = 0, t = 0;
};
ListQuad quadOfList(GLuint list) {
    setPixelFrame();
    glTranslatef(100, 200, 0);
    ListQuad quad;
    for (const auto& polygon : polygonsOfList(list))
        for (const FeedbackVertex& v : polygon) {
            quad.left = std::min(quad.left, v.x), quad.right = std::max(quad.right, v.x);
            quad.bottom = std::min(quad.bottom, v.y), quad.top = std::max(quad.top, v.y);
            quad.s = std::max(quad.s, v.s), quad.t = std::max(quad.t, v.t);
        }
    return quad;
}

GLint textureWidthOf(GLuint texture) {
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

// Resized between frames, the game's fonts are rasterised again for the picture area: in the
// names they had (no texture name or list is made or freed, no texture slot taken), with the
// 800 x 600 advances, each glyph's quad within a pixel of its magnified 800 x 600 box and showing
// its texels one a pixel; at 800 x 600 again, they are the 800 x 600 glyphs once more.
TEST(GlyphFontGlTest, GameFontsFollowThePictureAreaInTheirOwnNames) {
    const Fonts& f = fonts();
    ASSERT_EQ(f.failure, "");
    setGameTextArea(800, 600);
    ASSERT_TRUE(createGameFonts());
    EXPECT_FALSE(refreshGameFonts()) << "nothing to do at the scale they were made for";
    const GlyphFont* const gameFonts[] = {&largeFont, &smallFont};
    const MeasuredFont* const metrics[] = {&f.largeMetrics, &f.smallMetrics};
    const GLuint* const textures[] = {largeFont.glyphTextures, smallFont.glyphTextures};
    const GLuint lists[] = {largeFont.listBase, smallFont.listBase};
    std::vector<GLuint> names[2];
    for (int k = 0; k < 2; ++k) names[k].assign(textures[k], textures[k] + GlyphFont::glyphCount);
    const int slots = nextTextureSlot;

    struct Step {
        int areaWidth, areaHeight;  // the last of the sizes set before the frame
        bool rebuilt;
    };
    const Step steps[] = {{1200, 900, true}, {1200, 900, false}, {1440, 1080, true}, {1001, 751, true},
                          {800, 600, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.areaWidth << " x " << step.areaHeight);
        // A drag's many sizes between two frames: only the last one is rasterised.
        setGameTextArea(640, 480);
        setGameTextArea(step.areaWidth, step.areaHeight);
        EXPECT_EQ(refreshGameFonts(), step.rebuilt);
        const TextRasterScale scale = textRasterScale(step.areaWidth, step.areaHeight);
        for (int k = 0; k < 2; ++k) {
            const GlyphFont& font = *gameFonts[k];
            const MeasuredFont& m = *metrics[k];
            EXPECT_TRUE(sameRasterScale(font.scale, scale));
            ASSERT_EQ(font.glyphTextures, textures[k]);
            ASSERT_EQ(font.listBase, lists[k]);
            ASSERT_TRUE(std::equal(names[k].begin(), names[k].end(), font.glyphTextures));
            for (int c = 0; c < GlyphFont::glyphCount; ++c) {
                SCOPED_TRACE(::testing::Message() << "code point " << c << (k == 0 ? " large" : " small"));
                ASSERT_TRUE(glIsTexture(font.glyphTextures[c]));
                ASSERT_TRUE(glIsList(font.listBase + c));
                ASSERT_EQ(font.advance[c], m.advance[c]);
                if (m.bitmapWidth[c] == 0) continue;
                const ListQuad quad = quadOfList(font.listBase + c);
                const GLint textureWidth = textureWidthOf(font.glyphTextures[c]);
                if (sameRasterScale(scale, TextRasterScale{})) {
                    ASSERT_EQ(textureWidth, powerOfTwoAtLeast(m.bitmapWidth[c]));
                    ASSERT_NEAR(quad.left, 100.0f + m.bitmapLeft[c], 1e-3);
                    ASSERT_NEAR(quad.right, 100.0f + m.bitmapLeft[c] + m.bitmapWidth[c], 1e-3);
                    continue;
                }
                // Within a pixel of the area of the magnified box, one texel a pixel across.
                const float pixel = 1 / scale.x;
                ASSERT_GE(quad.left, 100.0f + m.bitmapLeft[c] - pixel - 1e-3f);
                ASSERT_LE(quad.right, 100.0f + m.bitmapLeft[c] + m.bitmapWidth[c] + pixel + 1e-3f);
                ASSERT_GE(quad.bottom, 200.0f + m.bitmapTop[c] - m.bitmapRows[c] - 1 / scale.y - 1e-3f);
                ASSERT_LE(quad.top, 200.0f + m.bitmapTop[c] + 1 / scale.y + 1e-3f);
                ASSERT_NEAR((quad.right - quad.left) * scale.x, quad.s * textureWidth, 1e-2);
            }
        }
        EXPECT_EQ(nextTextureSlot, slots);
        // Drawn as a line, the pen still moves by the 800 x 600 advances.
        setPixelFrame();
        drawGlyphText(smallFont, "Varnok Transport");
        EXPECT_NEAR(projectionX(), f.smallMetrics.measure("Varnok Transport").advance, 0.01);
    }
}

// A face reads its tables from its own bytes, so it is neither copied nor moved; opened again it
// first lets go of the face it held, and refused it holds nothing.
static_assert(!std::is_copy_constructible<FontFace>::value && !std::is_copy_assignable<FontFace>::value,
              "a copied FontFace would read another's bytes");
static_assert(!std::is_move_constructible<FontFace>::value && !std::is_move_assignable<FontFace>::value,
              "a moved FontFace could read bytes that moved away");

TEST(GlyphFontGlTest, AFontFaceOpenedAgainHoldsOnlyTheNewFile) {
    TempFolder folder;
    const std::string broken = folder.write("broken.ttf", std::string(2000, 'x'));
    FontFace face;
    ASSERT_EQ(openFontFace(face, gameFontPath, smallFontSize, false), FontFaceResult::Opened);
    EXPECT_EQ(face.bytes, fileContents(gameFontPath));
    EXPECT_EQ(openFontFace(face, broken.c_str(), smallFontSize, false), FontFaceResult::FileFailed);
    EXPECT_EQ(face.face, nullptr);
    EXPECT_EQ(face.library, nullptr);
    EXPECT_TRUE(face.bytes.empty());
    ASSERT_EQ(openFontFace(face, gameFontPath, largeFontSize, false), FontFaceResult::Opened);
    EXPECT_EQ(face.face->size->metrics.x_ppem, largeFontSize * fontDotsPerInch / 72);
}

TEST(GlyphFontGlTest, ReleasedFontsGiveBackTheirListsAndTextures) {
    ASSERT_TRUE(openTestWindow());
    GlyphFont font;
    ASSERT_EQ(createGlyphFont(font, gameFontPath, 16), nullptr);
    const GLuint base = font.listBase;
    const GLuint lastTexture = font.glyphTextures[GlyphFont::glyphCount - 1];
    EXPECT_TRUE(glIsList(base + GlyphFont::glyphCount - 1));
    EXPECT_TRUE(glIsTexture(lastTexture));
    releaseGlyphFont(font);
    EXPECT_FALSE(glIsList(base));
    EXPECT_FALSE(glIsList(base + GlyphFont::glyphCount - 1));
    EXPECT_FALSE(glIsTexture(lastTexture));
    EXPECT_EQ(font.glyphTextures, nullptr);
    releaseGlyphFont(font);  // a second release finds nothing to free
}

}  // namespace
