// Tests for building shore waves: which triangles get one, the lone vertex and the order of the
// other two, the strip's points, the shared template and the waves the terrain hands over.
#include "world/shore_wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "resources/bmp_file.h"
#include "resources/texture_loader.h"
#include "support/temp_folder.h"
#include "world/terrain.h"

namespace {

void expectNear(const Vector3& v, float x, float y, float z, const std::string& what) {
    EXPECT_NEAR(v.x, x, 1e-4f) << what;
    EXPECT_NEAR(v.y, y, 1e-4f) << what;
    EXPECT_NEAR(v.z, z, 1e-4f) << what;
}

// The point at height h on the line from w0 through w.
Vector3 atHeight(const Vector3& w0, const Vector3& w, float h) {
    const float t = (h - w0.y) / (w.y - w0.y);
    return Vector3(w0.x + t * (w.x - w0.x), h, w0.z + t * (w.z - w0.z));
}

TEST(ShoreWaveTest, OnlyTrianglesCrossingTheWaterStrictlyGetAWave) {
    struct Case {
        float ya, yb, yc;
        int lone, first, second;  // vertex numbers 0, 1, 2 for A, B, C; lone -1 for no wave
    };
    const Case cases[] = {
        {-2, 1, 1, 0, 1, 2},   {1, -2, 1, 1, 0, 2},  {1, 1, -2, 2, 1, 0},  {2, -1, -1, 0, 1, 2},
        {-1, 2, -1, 1, 0, 2},  {-1, -1, 2, 2, 1, 0}, {-1, 0, 1, 2, 1, 0},  {0, -1, 1, 2, 1, 0},
        {1, 0, -1, 0, 1, 2},   {-1, 0, 0, -1, 0, 0}, {0, 0, 1, -1, 0, 0},  {0, 0, 0, -1, 0, 0},
        {1, 2, 3, -1, 0, 0},   {-1, -2, -3, -1, 0, 0},
    };
    for (const Case& c : cases) {
        shoreWaves.clear();
        const Vector3 v[3] = {Vector3(0, c.ya, 0), Vector3(64, c.yb, 0), Vector3(0, c.yc, 64)};
        buildShoreWave(v[0], v[1], v[2]);
        const std::string name = std::to_string(c.ya) + " " + std::to_string(c.yb) + " " + std::to_string(c.yc);
        if (c.lone < 0) {
            EXPECT_TRUE(shoreWaves.empty()) << name;
            continue;
        }
        ASSERT_EQ(shoreWaves.size(), 1u) << name;
        const ShoreWave& w = shoreWaves[0];
        const Vector3 &w0 = v[c.lone], &w1 = v[c.first], &w2 = v[c.second];
        const Vector3 shore0 = atHeight(w0, w1, 0), shore1 = atHeight(w0, w2, 0);
        const Vector3 land0 = atHeight(w0, w1, 1), land1 = atHeight(w0, w2, 1);
        expectNear(w.shore0, shore0.x, 0, shore0.z, name + " shore0");
        expectNear(w.shore1, shore1.x, 0, shore1.z, name + " shore1");
        expectNear(w.land0, land0.x, 1, land0.z, name + " land0");
        expectNear(w.land1, land1.x, 1, land1.z, name + " land1");
        expectNear(w.sea0, 2 * shore0.x - land0.x, 0.1f, 2 * shore0.z - land0.z, name + " sea0");
        expectNear(w.sea1, 2 * shore1.x - land1.x, 0.1f, 2 * shore1.z - land1.z, name + " sea1");
    }
}

TEST(ShoreWaveTest, StripOfAGentleSlope) {
    shoreWaves.clear();
    buildShoreWave(Vector3(0, -1, 0), Vector3(64, 1, 0), Vector3(0, 1, 64));
    ASSERT_EQ(shoreWaves.size(), 1u);
    const ShoreWave& w = shoreWaves[0];
    expectNear(w.shore0, 32, 0, 0, "shore0");
    expectNear(w.land0, 64, 1, 0, "land0");
    expectNear(w.sea0, 0, 0.1f, 0, "sea0");
    expectNear(w.shore1, 0, 0, 32, "shore1");
    expectNear(w.land1, 0, 1, 64, "land1");
    expectNear(w.sea1, 0, 0.1f, 0, "sea1");
}

TEST(ShoreWaveTest, WavesAreCopiesOfTheTemplate) {
    nextTextureSlot = 7;
    loadShoreWaveTexture();
    EXPECT_EQ(shoreWaveTemplate.textureSlot, 7);
    EXPECT_FLOAT_EQ(shoreWaveTemplate.lift, 0.1f);
    shoreWaves.clear();
    buildShoreWave(Vector3(0, -2, 0), Vector3(64, 1, 0), Vector3(0, 1, 64));
    buildShoreWave(Vector3(0, 3, 0), Vector3(64, -1, 0), Vector3(0, -1, 64));
    ASSERT_EQ(shoreWaves.size(), 2u);
    for (const ShoreWave& w : shoreWaves) {
        EXPECT_EQ(w.textureSlot, 7);
        EXPECT_FLOAT_EQ(w.lift, 0.1f);
        EXPECT_EQ(w.phase, 0.0f);
        EXPECT_FALSE(w.rising);
    }
    // Each copy keeps its own triangle's strip.
    EXPECT_NEAR(shoreWaves[0].shore0.x, 128.0f / 3, 1e-4f);
    EXPECT_NEAR(shoreWaves[1].shore0.x, 48, 1e-4f);
    nextTextureSlot = 0;
}

TEST(ShoreWaveTest, TerrainOffersEveryTriangleInOrder) {
    // All sea floor except one grid point raised above the water: the six triangles around it
    // cross the water level, and nothing else does.
    TempFolder folder;
    std::vector<std::uint8_t> bgr(128 * 128 * 3, 0);
    const int c = 10, r = 20;
    bgr[(r * 128 + c) * 3] = 100;
    const std::string path = folder.file("island.bmp");
    ASSERT_TRUE(writeBitmap(path, 128, 128, bgr));
    shoreWaves.clear();
    loadTerrain(path.c_str(), "none.bmp");
    ASSERT_TRUE(terrain.loaded);
    ASSERT_EQ(shoreWaves.size(), 6u);

    const float peakX = 64.0f * c, peakZ = 64.0f * r;
    float lastPatchOrder = -1;
    for (const ShoreWave& w : shoreWaves) {
        // The lone vertex is the peak, so both land points lie on its edges at y = 1, between the
        // shore points and the peak.
        EXPECT_FLOAT_EQ(w.land0.y, 1.0f);
        EXPECT_FLOAT_EQ(w.land1.y, 1.0f);
        EXPECT_NEAR(w.shore0.y, 0.0f, 1e-4f);
        EXPECT_LT(std::hypot(w.land0.x - peakX, w.land0.z - peakZ), std::hypot(w.shore0.x - peakX, w.shore0.z - peakZ));
        // Waves come in the terrain's triangle order: patch by patch, then cell row, then column.
        const float midX = (w.shore0.x + w.shore1.x) / 2, midZ = (w.shore0.z + w.shore1.z) / 2;
        const int cellC = static_cast<int>(midX / 64), cellR = static_cast<int>(midZ / 64);
        const float order = (cellR / 4 * 32 + cellC / 4) * 16 + (cellR % 4) * 4 + cellC % 4 +
                            ((midX - 64 * cellC) + (midZ - 64 * cellR) > 64 ? 0.5f : 0.0f);
        EXPECT_GT(order, lastPatchOrder);
        lastPatchOrder = order;
    }
}

}  // namespace
