// Tests for the content generator's canvas: its one row order and its one colour-key rule.
#include "toolkit/canvas.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "toolkit/shapes.h"

namespace {

TEST(GeneratorCanvasTest, BytesRunFromRowZeroWithKeyedPixelsMagentaAndChannelsRounded) {
    Canvas canvas(2, 2);  // all keyed
    canvas.set(0, 0, {-5, 127.5f, 300});
    canvas.set(1, 1, {10.4f, 20.6f, 30});
    const std::vector<std::uint8_t> bgr = canvasToBgr(canvas);
    const std::vector<std::uint8_t> expected = {
        255, 128, 0,   255, 0, 255,  // row 0: the set pixel (blue, green, red), then a keyed one
        255, 0, 255,   30, 21, 10,   // row 1
    };
    EXPECT_EQ(bgr, expected);
}

TEST(GeneratorCanvasTest, ASolidPixelThatLooksLikeTheKeyIsRefused) {
    TempFolder folder;
    struct Case {
        Colour colour;
        bool written;
    };
    const Case cases[] = {
        {{255, 0, 255}, false},    // the key itself
        {{200, 60, 230}, false},   // close enough to be taken for it
        {{200, 120, 230}, true},   // a pink with enough green
        {{250, 250, 246}, true},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 4, {0, 0, 0});
        canvas.set(2, 1, c.colour);
        EXPECT_EQ(writeCanvas(canvas, folder.file("picture.bmp")), c.written)
            << c.colour.r << " " << c.colour.g << " " << c.colour.b;
    }
    // Keyed pixels are the holes and are always written as the key.
    EXPECT_TRUE(writeCanvas(Canvas(4, 4), folder.file("holes.bmp")));
}

TEST(GeneratorCanvasTest, ShapesPaintInPictureCoordinatesWithTheTopRowLast) {
    Canvas canvas(4, 4);
    // The picture's top row, as a viewer sees it.
    fillShape(canvas, boxField(0, 0, 4, 1, 0), flatPaint({200, 10, 10}));
    for (int x = 0; x < 4; ++x) {
        EXPECT_TRUE(canvas.isSolid(x, 3)) << x;
        EXPECT_EQ(canvas.at(x, 3).r, 200) << x;
        for (int row = 0; row < 3; ++row) EXPECT_FALSE(canvas.isSolid(x, row)) << x << ", " << row;
    }
    // Cutting the left column of the picture keys it again in every canvas row.
    cutShape(canvas, boxField(0, 0, 1, 4, 0));
    EXPECT_FALSE(canvas.isSolid(0, 3));
    EXPECT_TRUE(canvas.isSolid(1, 3));
}

}  // namespace
