// OpenGL tests for the texture loader: uploaded texels, filters and the slot accounting.
#include "resources/texture_loader.h"

#include <gtest/gtest.h>

#include "resources/bmp_file.h"
#include "support/gl_window.h"
#include "support/temp_folder.h"

namespace {

std::string writeSolid(const TempFolder& folder, const std::string& name, std::uint8_t blue, std::uint8_t green,
                       std::uint8_t red) {
    std::vector<std::uint8_t> bgr;
    for (int i = 0; i < 4 * 4; ++i) bgr.insert(bgr.end(), {blue, green, red});
    const std::string path = folder.file(name);
    writeBitmap(path, 4, 4, bgr);
    return path;
}

std::vector<std::uint8_t> texelsOfSlot(int slot) {
    glBindTexture(GL_TEXTURE_2D, textureNames[slot]);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!rgba.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

TEST(TextureLoaderGlTest, FailedLoadsConsumeNoSlotAndRepeatsGetNewOnes) {
    ASSERT_TRUE(openTestWindow());
    TempFolder folder;
    const std::string red = writeSolid(folder, "red.bmp", 0, 0, 200);
    const std::string key = writeSolid(folder, "key.bmp", 255, 0, 255);
    const int first = nextTextureSlot;
    EXPECT_TRUE(loadBitmapTexture(red.c_str()));
    EXPECT_TRUE(loadBitmapTexture(folder.file("missing.bmp").c_str()));
    // A file outside the accepted subset is refused the same way: here 32 bits per pixel.
    std::string header(54, '\0');
    header[18] = 4;
    header[22] = 4;
    header[28] = 32;
    EXPECT_TRUE(loadBitmapTexture(folder.write("deep.bmp", header + std::string(4 * 4 * 4, '\x40')).c_str()));
    EXPECT_TRUE(loadBitmapTexture(key.c_str()));
    EXPECT_TRUE(loadBitmapTexture(red.c_str()));
    ASSERT_EQ(nextTextureSlot, first + 3);

    const auto redTexels = texelsOfSlot(first);
    ASSERT_EQ(redTexels.size(), 64u);
    EXPECT_EQ(redTexels[0], 200);
    EXPECT_EQ(redTexels[1], 0);
    EXPECT_EQ(redTexels[3], 0);  // visible texels carry alpha 0
    const auto keyTexels = texelsOfSlot(first + 1);
    ASSERT_EQ(keyTexels.size(), 64u);
    EXPECT_EQ(keyTexels[0], 0);
    EXPECT_EQ(keyTexels[3], 1);  // colour-keyed texels carry alpha 1
    EXPECT_EQ(texelsOfSlot(first + 2), redTexels);
    EXPECT_NE(textureNames[first + 2], textureNames[first]);
    // The loader records which slots hold no keyed texel; any slot it did not fill counts as keyed.
    EXPECT_FALSE(slotHasColourKey(first));
    EXPECT_TRUE(slotHasColourKey(first + 1));
    EXPECT_FALSE(slotHasColourKey(first + 2));
    EXPECT_TRUE(slotHasColourKey(first + 3));
    EXPECT_TRUE(slotHasColourKey(-1));
    EXPECT_TRUE(slotHasColourKey(textureSlotCount));
    // A slot filled again takes the new picture's record.
    nextTextureSlot = first;
    EXPECT_TRUE(loadBitmapTexture(key.c_str()));
    EXPECT_TRUE(slotHasColourKey(first));
    nextTextureSlot = first + 3;

    GLint minFilter = 0, magFilter = 0;
    glBindTexture(GL_TEXTURE_2D, textureNames[first]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
}

TEST(TextureLoaderGlTest, FullBlockRefusesLoadsWithoutConsumingASlot) {
    ASSERT_TRUE(openTestWindow());
    TempFolder folder;
    const std::string red = writeSolid(folder, "red.bmp", 0, 0, 200);
    // Bounded, so a load that fails cannot keep the test spinning.
    for (int load = 0; load < textureSlotCount && nextTextureSlot < textureSlotCount; ++load)
        loadBitmapTexture(red.c_str());
    ASSERT_EQ(nextTextureSlot, textureSlotCount);
    EXPECT_TRUE(loadBitmapTexture(red.c_str()));
    EXPECT_EQ(nextTextureSlot, textureSlotCount);
}

}  // namespace
