// Tests for the desktop icon the generator paints: a square PNG whose round badge stands on a
// transparent ground, opaque inside.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <vector>

namespace {

TEST(IconTest, TheIconIsARoundOpaqueBadgeOnATransparentSquare) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, "data/icons/org.example.BayCourier.png")) << image.message;
    EXPECT_EQ(image.width, 256u);
    EXPECT_EQ(image.height, 256u);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    auto alphaAt = [&](int x, int y) { return pixels[(std::size_t(y) * image.width + x) * 4 + 3]; };
    struct Case {
        const char* where;
        int x, y;
        int alpha;
    };
    const Case cases[] = {
        {"top left corner", 2, 2, 0},     {"top right corner", 253, 2, 0},   {"bottom left corner", 2, 253, 0},
        {"bottom right corner", 253, 253, 0}, {"centre", 128, 128, 255},     {"sky", 128, 40, 255},
        {"sea", 128, 230, 255},           {"rim at the left", 10, 128, 255}, {"rim at the top", 128, 10, 255},
    };
    for (const Case& c : cases) EXPECT_EQ(alphaAt(c.x, c.y), c.alpha) << c.where;
    // Upright: the sky (light) is at the top, the sea (dark blue) at the bottom.
    auto brightness = [&](int x, int y) {
        const std::uint8_t* p = &pixels[(std::size_t(y) * image.width + x) * 4];
        return p[0] + p[1] + p[2];
    };
    EXPECT_GT(brightness(128, 40), brightness(170, 225));
}

}  // namespace
