// Tests for the generated world pictures: sizes and colour keys, repeat seams of the tiled
// textures, the sky box faces meeting without seams, the horizon, the surf strip and the spray.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/texture_loader.h"

namespace {

BitmapImage loadPicture(const std::string& path) {
    BitmapImage image;
    EXPECT_TRUE(decodeBitmap(path.c_str(), image)) << path;
    return image;
}

struct Texel {
    int r, g, b;
    bool keyed;
};

// Texel at column x, row y (row 0 is the first stored row, t = 0).
Texel texel(const BitmapImage& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3] == 1};
}

int difference(Texel a, Texel b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

const std::string textures = "data/textures/";
const std::string sky = "data/textures/skybox/";

TEST(WorldPicturesTest, SizesAndColourKeys) {
    enum class Key { none, some };
    struct Case {
        std::string path;
        int width, height;
        Key key;
    };
    const Case cases[] = {
        {textures + "detail.bmp", 256, 256, Key::none}, {textures + "water.bmp", 256, 256, Key::none},
        {textures + "wave.bmp", 256, 64, Key::some},    {textures + "Particle.bmp", 64, 64, Key::some},
        {sky + "top.bmp", 512, 512, Key::none},         {sky + "back.bmp", 512, 256, Key::none},
        {sky + "front.bmp", 512, 256, Key::none},       {sky + "right.bmp", 512, 256, Key::none},
        {sky + "left.bmp", 512, 256, Key::none},        {sky + "dno.bmp", 256, 256, Key::none},
        {sky + "sky.bmp", 512, 256, Key::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const BitmapImage image = loadPicture(c.path);
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        size_t keyed = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) keyed += texel(image, x, y).keyed;
        if (c.key == Key::none) EXPECT_EQ(keyed, 0u) << "holes where nothing may vanish";
        else EXPECT_GT(keyed, 0u);
    }
}

TEST(WorldPicturesTest, RepeatedTexturesHaveNoSeam) {
    // Across the wrap-around edge the picture must change no more than between two neighbouring
    // columns or rows inside it.
    struct Case {
        std::string path;
        bool acrossRows;  // the wave strip repeats only along the shore (s)
    };
    const Case cases[] = {{textures + "detail.bmp", true}, {textures + "water.bmp", true}, {textures + "wave.bmp", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const BitmapImage image = loadPicture(c.path);
        double inside = 0, seam = 0;
        for (int y = 0; y < image.height; ++y) {
            inside += difference(texel(image, image.width / 2, y), texel(image, image.width / 2 + 1, y));
            seam += difference(texel(image, image.width - 1, y), texel(image, 0, y));
        }
        EXPECT_LE(seam, inside * 1.5 + 2.0 * image.height);
        if (!c.acrossRows) continue;
        inside = seam = 0;
        for (int x = 0; x < image.width; ++x) {
            inside += difference(texel(image, x, image.height / 2), texel(image, x, image.height / 2 + 1));
            seam += difference(texel(image, x, image.height - 1), texel(image, x, 0));
        }
        EXPECT_LE(seam, inside * 1.5 + 2.0 * image.width);
    }
}

TEST(WorldPicturesTest, DetailIsBrightGreyGrain) {
    // It multiplies the terrain colours, so it must be grey and bright on average, with grain.
    const BitmapImage image = loadPicture(textures + "detail.bmp");
    double sum = 0;
    int lowest = 255, highest = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Texel t = texel(image, x, y);
            ASSERT_TRUE(t.r == t.g && t.g == t.b);
            sum += t.r;
            lowest = std::min(lowest, t.r);
            highest = std::max(highest, t.r);
        }
    const double mean = sum / (image.width * image.height);
    EXPECT_GT(mean, 190.0);
    EXPECT_GT(highest - lowest, 30);
}

TEST(WorldPicturesTest, SkyFacesMeetWithoutSeams) {
    // As the sky box maps them: the side faces stand upright seen from inside, in the order front,
    // left, back, right round the horizon; the top face takes s along z and t from x = +S to -S.
    const BitmapImage front = loadPicture(sky + "front.bmp"), left = loadPicture(sky + "left.bmp");
    const BitmapImage back = loadPicture(sky + "back.bmp"), right = loadPicture(sky + "right.bmp");
    const BitmapImage top = loadPicture(sky + "top.bmp");
    ASSERT_EQ(front.width, top.width);
    const int w = front.width, h = front.height, n = top.width;
    struct Edge {
        const char* name;
        const BitmapImage* a;
        const BitmapImage* b;
        // Texel k of the edge on each face.
        int (*ax)(int k, int w, int h, int n);
        int (*ay)(int k, int w, int h, int n);
        int (*bx)(int k, int w, int h, int n);
        int (*by)(int k, int w, int h, int n);
        int length;
    };
    auto first = [](int, int, int, int) { return 0; };
    auto lastColumn = [](int, int w, int, int) { return w - 1; };
    auto same = [](int k, int, int, int) { return k; };
    auto topRow = [](int, int, int h, int) { return h - 1; };
    auto lastOfTop = [](int, int, int, int n) { return n - 1; };
    auto reversed = [](int k, int, int, int n) { return n - 1 - k; };
    const Edge edges[] = {
        {"front | left", &front, &left, lastColumn, same, first, same, h},
        {"left | back", &left, &back, lastColumn, same, first, same, h},
        {"back | right", &back, &right, lastColumn, same, first, same, h},
        {"right | front", &right, &front, lastColumn, same, first, same, h},
        {"front / top", &front, &top, same, topRow, first, reversed, w},
        {"back / top", &back, &top, same, topRow, lastOfTop, same, w},
        {"left / top", &left, &top, same, topRow, same, first, w},
        {"right / top", &right, &top, same, topRow, reversed, lastOfTop, w},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        double total = 0;
        int worst = 0;
        for (int k = 0; k < e.length; ++k) {
            const int d = difference(texel(*e.a, e.ax(k, w, h, n), e.ay(k, w, h, n)),
                                     texel(*e.b, e.bx(k, w, h, n), e.by(k, w, h, n)));
            total += d;
            worst = std::max(worst, d);
        }
        EXPECT_LT(total / e.length, 12.0);
        EXPECT_LT(worst, 90);
    }
}

// The sky box samples its faces with the texture repeating and the linear filter, at coordinates
// 0.001 and 0.999: on a face that is not 512 texels across that reaches past the last texel centre
// and mixes in the opposite edge. Every edge the player can see must show its own colours then.
TEST(WorldPicturesTest, SkyFaceEdgesShowTheirOwnTexelsUnderTheRepeatingFilter) {
    enum Edge { bottom, top, leftSide, rightSide };
    struct Case {
        const char* file;
        std::vector<Edge> seen;  // the side faces' bottom edges lie under the floor
    };
    const Case cases[] = {
        {"top.bmp", {bottom, top, leftSide, rightSide}}, {"front.bmp", {top, leftSide, rightSide}},
        {"back.bmp", {top, leftSide, rightSide}},        {"left.bmp", {top, leftSide, rightSide}},
        {"right.bmp", {top, leftSide, rightSide}},       {"dno.bmp", {bottom, top, leftSide, rightSide}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const BitmapImage image = loadPicture(sky + c.file);
        for (Edge edge : c.seen) {
            const bool alongRows = edge == bottom || edge == top;
            const int across = alongRows ? image.height : image.width, along = alongRows ? image.width : image.height;
            const float coordinate = edge == bottom || edge == leftSide ? 0.001f : 0.999f;
            // The two texels the filter mixes across the edge, with the repeat, and the edge's own.
            const float v = coordinate * across - 0.5f;
            const int lower = static_cast<int>(std::floor(v)), own = edge == bottom || edge == leftSide ? 0 : across - 1;
            const float weight = v - lower;
            const int first = (lower % across + across) % across, second = (lower + 1) % across;
            int worst = 0;
            for (int k = 0; k < along; ++k) {
                const auto at = [&](int a) { return alongRows ? texel(image, k, a) : texel(image, a, k); };
                const Texel p = at(first), q = at(second);
                const Texel shown{int(std::lround(p.r + (q.r - p.r) * weight)), int(std::lround(p.g + (q.g - p.g) * weight)),
                                  int(std::lround(p.b + (q.b - p.b) * weight)), false};
                worst = std::max(worst, difference(shown, at(own)));
            }
            const char* const names[] = {"bottom", "top", "left", "right"};
            EXPECT_LE(worst, 15) << names[edge] << " edge: the filter shows the opposite edge";
        }
    }
}

TEST(WorldPicturesTest, SkySidesShowHorizonAndClouds) {
    for (const char* file : {"front.bmp", "left.bmp", "back.bmp", "right.bmp"}) {
        SCOPED_TRACE(file);
        const BitmapImage image = loadPicture(sky + file);
        auto rowBrightness = [&](int y) {
            double sum = 0;
            for (int x = 0; x < image.width; ++x) {
                const Texel t = texel(image, x, y);
                sum += t.r + t.g + t.b;
            }
            return sum / image.width;
        };
        // The water line lies in the middle (the box reaches as far below the water as above it):
        // darker sea under it, bright haze over it.
        EXPECT_GT(rowBrightness(image.height / 2 + 4), rowBrightness(image.height / 2 - 4) + 120.0);
        size_t cloud = 0, upper = 0;
        for (int y = image.height * 5 / 8; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x, ++upper) {
                const Texel t = texel(image, x, y);
                cloud += t.r > 215 && t.g > 215 && t.b > 215;
            }
        EXPECT_GT(cloud, upper / 200) << "some cloud";
        EXPECT_LT(cloud, upper * 2 / 3) << "and some blue sky";
    }
}

TEST(WorldPicturesTest, SurfIsFoamAtTheCrestAndLaceTowardsTheSea) {
    // t = 0 (the first rows) is the surf line on the beach, t = 1 the seaward edge.
    const BitmapImage wave = loadPicture(textures + "wave.bmp");
    auto keyedShare = [&](int y0, int y1) {
        size_t keyed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < wave.width; ++x) keyed += texel(wave, x, y).keyed;
        return static_cast<double>(keyed) / ((y1 - y0) * wave.width);
    };
    const int h = wave.height;
    EXPECT_LT(keyedShare(0, h / 10), 0.05);
    EXPECT_GT(keyedShare(h / 3, h * 2 / 3), 0.2);
    EXPECT_LT(keyedShare(h / 3, h * 2 / 3), 0.9);
    EXPECT_GT(keyedShare(h * 9 / 10, h), 0.95);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < wave.width; ++x) {
            const Texel t = texel(wave, x, y);
            if (!t.keyed) {
                ASSERT_GT(t.r + t.g + t.b, 3 * 170) << "foam is white";
            }
        }
    }
}

TEST(WorldPicturesTest, SprayIsASoftWhitePuff) {
    const BitmapImage puff = loadPicture(textures + "Particle.bmp");
    const int n = puff.width;
    for (const auto& corner : {std::pair<int, int>{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}})
        EXPECT_TRUE(texel(puff, corner.first, corner.second).keyed);
    const Texel middle = texel(puff, n / 2, n / 2);
    EXPECT_FALSE(middle.keyed);
    EXPECT_GT(middle.r, 220);
    // Softer towards the rim: a texel halfway out is darker than the middle but still light.
    const Texel halfway = texel(puff, n / 2 + n / 5, n / 2);
    EXPECT_FALSE(halfway.keyed);
    EXPECT_LT(halfway.r, middle.r);
    EXPECT_GT(halfway.r, 170);
}

}  // namespace
