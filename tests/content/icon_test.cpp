// Tests for the desktop icon the generator paints at each of the icon theme's sizes: a square PNG
// of its folder's size whose round badge stands on a transparent ground, opaque inside, with a
// smooth edge, and upright.
#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Icon {
    int size = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * size + x) * 4]; }
};

bool readIcon(const std::string& path, Icon& icon, std::string& failure) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        failure = image.message;
        return false;
    }
    if (image.width != image.height) {
        failure = "not square";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    icon.size = int(image.width);
    icon.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, icon.rgba.data(), 0, nullptr)) {
        failure = image.message;
        return false;
    }
    return true;
}

TEST(IconTest, AtEverySizeTheIconIsARoundOpaqueBadgeWithASmoothEdgeOnATransparentSquare) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        SCOPED_TRACE(name);
        Icon icon;
        std::string failure;
        ASSERT_TRUE(readIcon("data/icons/hicolor/" + name + "/apps/org.example.BayCourier.png", icon, failure))
            << failure;
        ASSERT_EQ(icon.size, size);
        // The outline is a circle 123/256 of the size across from the middle: a pixel whose
        // middle lies a pixel inside it is opaque, one a pixel outside it transparent, and the
        // pixels between shade the edge.
        const float centre = size * 0.5f, radius = size * 123.0f / 256.0f;
        int opaqueWrong = 0, clearWrong = 0, shaded = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
                const int alpha = icon.at(x, y)[3];
                if (distance <= radius - 1) opaqueWrong += alpha != 255;
                if (distance >= radius + 1) clearWrong += alpha != 0;
                shaded += alpha > 0 && alpha < 255;
            }
        EXPECT_EQ(opaqueWrong, 0) << "see-through pixels inside the badge";
        EXPECT_EQ(clearWrong, 0) << "pixels outside the badge that are not transparent";
        EXPECT_GT(shaded, size) << "a hard, stepped edge";
        // Upright: the sky (light) is at the top, the sea (dark blue) at the bottom.
        auto brightness = [&](float fx, float fy) {
            const std::uint8_t* p = icon.at(int(fx * size), int(fy * size));
            return p[0] + p[1] + p[2];
        };
        EXPECT_GT(brightness(0.5f, 0.16f), brightness(0.66f, 0.88f));
    }
}

}  // namespace
