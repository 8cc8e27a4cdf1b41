// Tests for the generated models: every file loads through the real loader with its bitmaps, the
// piers fill their collision rectangles and the boat its hull rectangle, far forms stay cheap, and
// the textures of every model load of the startup fit the texture block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "models/ase_loader.h"
#include "models/vertex_pool.h"
#include "resources/scenery_file.h"
#include "resources/texture_loader.h"
#include "support/footprints.h"

namespace {

// The bitmaps a model file names, as the game opens them (backslashes turned into slashes).
std::vector<std::string> bitmapsOf(const std::string& path) {
    std::vector<std::string> bitmaps;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.find("*BITMAP ") == std::string::npos) continue;
        const size_t open = line.find('"'), close = line.find('"', open + 1);
        if (open == std::string::npos || close == std::string::npos) continue;
        std::string bitmap = line.substr(open + 1, close - open - 1);
        std::replace(bitmap.begin(), bitmap.end(), '\\', '/');
        bitmaps.push_back(bitmap);
    }
    return bitmaps;
}

// The mesh objects a model file holds; the loader drops any it cannot read whole.
size_t objectCountOf(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    size_t count = 0;
    while (std::getline(file, line)) count += line == "*GEOMOBJECT {";
    return count;
}

struct Box {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minZ = 1e9f, maxZ = -1e9f;
};

Box boxOf(const std::vector<MeshRange>& ranges) {
    Box box;
    for (const MeshRange& range : ranges)
        for (int v = range.firstVertex; v < range.firstVertex + range.vertexCount; ++v) {
            const float* p = &vertexPool.positions[static_cast<size_t>(v) * 3];
            box.minX = std::min(box.minX, p[0]);
            box.maxX = std::max(box.maxX, p[0]);
            box.minY = std::min(box.minY, p[1]);
            box.maxY = std::max(box.maxY, p[1]);
            box.minZ = std::min(box.minZ, p[2]);
            box.maxZ = std::max(box.maxZ, p[2]);
        }
    return box;
}

int triangleCount(const std::vector<MeshRange>& ranges) {
    int count = 0;
    for (const MeshRange& range : ranges) count += range.vertexCount / 3;
    return count;
}

// Loads a model the way the startup does and reports how many texture slots the load filled.
ModelInstance loadModel(const std::string& path, float scale, int& slotsFilled) {
    ModelInstance instance;
    const int before = nextTextureSlot;
    loadAseModel(instance, path.c_str(), scale, 0);
    slotsFilled = nextTextureSlot - before;
    return instance;
}

struct ModelCase {
    const char* file;
    float scale;        // the scale of its (first) load in the startup
    float minHeight;    // the model's height in the game at that scale lies in this range
    float maxHeight;
    int maxTriangles;   // a budget: vegetation is drawn thousands of times
};

const ModelCase modelCases[] = {
    {"molo.ASE", 2, 20, 40, 3000},        {"molo2.ASE", 1, 30, 45, 4000},
    {"bar.ASE", 0.7f, 10, 20, 3000},      {"bojka.ASE", 1, 8, 16, 1000},
    {"skaly.ASE", 0.3f, 40, 60, 3000},    {"vrak.ASE", 1, 8, 14, 3000},
    {"bedna.ASE", 0.5f, 3, 6, 500},       {"sud.ASE", 1, 5.5f, 7, 600},
    {"prepravka.ASE", 1, 2.5f, 3.5f, 100}, {"kamen.ASE", 1, 2, 8, 400},
    {"kamen2.ASE", 1, 2, 8, 400},         {"kamen3.ASE", 1, 2, 8, 400},
    {"kamen4.ASE", 1, 2, 10, 600},        {"ho_229.ASE", 3, 3, 15, 3000},
    {"powerboat.ASE", 1, 5, 10, 3000},    {"majak.ASE", 3, 130, 150, 3000},
    {"palma_max.ASE", 0.7f, 18, 28, 600}, {"palma_LOD.ASE", 0.7f, 18, 28, 4},
    {"palma2_LOD.ASE", 0.7f, 18, 28, 4},  {"kytka1.ASE", 1, 1, 4, 12},
    {"kytka2.ASE", 1, 1, 4, 12},          {"kytka3.ASE", 1, 1, 4, 12},
    {"kytka4.ASE", 1, 1, 4, 12},          {"kytka5.ASE", 1, 1, 4, 12},
    {"kytka6.ASE", 1, 1, 4, 12},
};

TEST(ModelsTest, EveryModelLoadsWithItsBitmapsAndSaneGeometry) {
    for (const ModelCase& c : modelCases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string("data/models/") + c.file;
        const std::vector<std::string> bitmaps = bitmapsOf(path);
        ASSERT_FALSE(bitmaps.empty());
        for (const std::string& bitmap : bitmaps) {
            BitmapImage image;
            ASSERT_TRUE(decodeBitmap(bitmap.c_str(), image)) << bitmap;
            EXPECT_EQ(image.width & (image.width - 1), 0) << bitmap << " width is not a power of two";
            EXPECT_EQ(image.height & (image.height - 1), 0) << bitmap << " height is not a power of two";
        }
        nextTextureSlot = 25;
        int filled = 0;
        const ModelInstance model = loadModel(path, c.scale, filled);
        EXPECT_EQ(filled, static_cast<int>(bitmaps.size())) << "every bitmap takes its slot";
        ASSERT_FALSE(model.nearRanges.empty());
        EXPECT_EQ(model.nearRanges.size(), objectCountOf(path)) << "every object read whole";
        const int triangles = triangleCount(model.nearRanges);
        EXPECT_GT(triangles, 0);
        EXPECT_LE(triangles, c.maxTriangles);
        for (const MeshRange& range : model.nearRanges) {
            EXPECT_GE(range.textureSlot, 25);
            EXPECT_LT(range.textureSlot, 25 + filled) << "a range binds a texture of its own file";
            for (int v = range.firstVertex; v < range.firstVertex + range.vertexCount; ++v) {
                const float* uv = &vertexPool.texCoords0[static_cast<size_t>(v) * 2];
                ASSERT_TRUE(uv[0] >= 0 && uv[0] <= 1 && uv[1] >= 0 && uv[1] <= 1) << "texture coordinates stay on the picture";
                const float* n = &vertexPool.normals[static_cast<size_t>(v) * 3];
                ASSERT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0f, 0.01f) << "unit normals";
            }
        }
        const Box box = boxOf(model.nearRanges);
        EXPECT_GE(box.maxY - box.minY, c.minHeight);
        EXPECT_LE(box.maxY - box.minY, c.maxHeight);
    }
    nextTextureSlot = 0;
}

// The ground rectangle of a footprint kind at rotation 0 and the origin.
Box kindBox(int kind) {
    const Footprint f = kindFootprint(kind, 0, 0, 0);
    Box box;
    for (const FlatPoint& p : f.corners) {
        box.minX = std::min(box.minX, p.x);
        box.maxX = std::max(box.maxX, p.x);
        box.minZ = std::min(box.minZ, p.z);
        box.maxZ = std::max(box.maxZ, p.z);
    }
    return box;
}

TEST(ModelsTest, PiersAndBoatFillTheirCollisionRectangles) {
    struct Case {
        const char* file;
        float scale;
        int kind;
        float placementHeight;  // where the startup puts the model's origin
    };
    const Case cases[] = {
        {"molo.ASE", 2, shortPierKind, -10},
        {"molo2.ASE", 1, longPierKind, -18},
        {"powerboat.ASE", 1, hullKind, 1.5f},
    };
    std::vector<float> deckHeights;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        int filled = 0;
        nextTextureSlot = 25;
        const ModelInstance model = loadModel(std::string("data/models/") + c.file, c.scale, filled);
        const Box box = boxOf(model.nearRanges);
        const Box expected = kindBox(c.kind);
        // What the player sees is what he hits: the geometry reaches every edge and no further.
        EXPECT_NEAR(box.minX, expected.minX, 0.01f);
        EXPECT_NEAR(box.maxX, expected.maxX, 0.01f);
        EXPECT_NEAR(box.minZ, expected.minZ, 0.01f);
        EXPECT_NEAR(box.maxZ, expected.maxZ, 0.01f);
        if (c.kind != hullKind) {
            // The deck is the first object; both piers' decks must meet at one height above water.
            const Box deck = boxOf({model.nearRanges.front()});
            deckHeights.push_back(deck.maxY + c.placementHeight);
            EXPECT_GT(deck.maxY + c.placementHeight, 1.0f);
            EXPECT_NEAR(deck.maxY + c.placementHeight, 3.0f, 0.05f) << "the scenery file stands cargo at 3";
            EXPECT_LT(box.minY + c.placementHeight, -5.0f) << "piles reach down into the water";
        } else {
            EXPECT_LT(box.minY + c.placementHeight, 0.0f) << "the hull sits in the water";
            EXPECT_GT(box.maxY + c.placementHeight, 3.0f);
        }
    }
    ASSERT_EQ(deckHeights.size(), 2u);
    EXPECT_NEAR(deckHeights[0], deckHeights[1], 0.05f);
    nextTextureSlot = 0;
}

TEST(ModelsTest, TheAircraftLiesWhollyUnderWater) {
    // The startup hangs it at -10 below buoy 9: no part of it may break the surface.
    int filled = 0;
    nextTextureSlot = 25;
    const ModelInstance aircraft = loadModel("data/models/ho_229.ASE", 3, filled);
    const Box box = boxOf(aircraft.nearRanges);
    EXPECT_LT(box.maxY - 10.0f, -1.0f);
    nextTextureSlot = 0;
}

TEST(ModelsTest, BoatBowPointsForward) {
    // A heading moves the boat along -z of its model (forward is -(sin h, cos h)), so the bow is the
    // narrow end at the smallest z and the transom the full-width end at the largest.
    int filled = 0;
    nextTextureSlot = 25;
    const ModelInstance boat = loadModel("data/models/powerboat.ASE", 1, filled);
    const Box box = boxOf(boat.nearRanges);
    const Footprint hull = hullFootprint(0, 0, 0);
    const FlatPoint forward = forwardOf(0);
    EXPECT_LT(forward.z, 0.0f);
    float bowMinX = 1e9f, bowMaxX = -1e9f, sternMinX = 1e9f, sternMaxX = -1e9f;
    for (const MeshRange& range : boat.nearRanges)
        for (int v = range.firstVertex; v < range.firstVertex + range.vertexCount; ++v) {
            const float* p = &vertexPool.positions[static_cast<size_t>(v) * 3];
            if (p[2] < box.minZ + 2.0f) {
                bowMinX = std::min(bowMinX, p[0]);
                bowMaxX = std::max(bowMaxX, p[0]);
            }
            if (p[2] > box.maxZ - 0.5f) {
                sternMinX = std::min(sternMinX, p[0]);
                sternMaxX = std::max(sternMaxX, p[0]);
            }
        }
    const float beam = box.maxX - box.minX;
    EXPECT_LT(bowMaxX - bowMinX, beam * 0.5f) << "a fine bow";
    EXPECT_GT(sternMaxX - sternMinX, beam * 0.9f) << "a full-width transom";
    // Every model vertex stays inside the hull rectangle the collision test uses.
    for (const MeshRange& range : boat.nearRanges)
        for (int v = range.firstVertex; v < range.firstVertex + range.vertexCount; ++v) {
            const float* p = &vertexPool.positions[static_cast<size_t>(v) * 3];
            ASSERT_LE(distanceToFootprint(hull, {p[0], p[2]}), 0.001f);
        }
    nextTextureSlot = 0;
}

TEST(ModelsTest, LeavesAndFarFormsAreColourKeyed) {
    // Fronds, far forms and flowers are cards: without magenta texels they would show as squares.
    const char* const files[] = {"palma_max.ASE", "palma_LOD.ASE", "palma2_LOD.ASE", "kytka1.ASE",
                                 "kytka2.ASE",    "kytka3.ASE",    "kytka4.ASE",     "kytka5.ASE",
                                 "kytka6.ASE"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        for (const std::string& bitmap : bitmapsOf(std::string("data/models/") + file)) {
            BitmapImage image;
            ASSERT_TRUE(decodeBitmap(bitmap.c_str(), image));
            size_t keyed = 0;
            for (size_t i = 3; i < image.rgba.size(); i += 4) keyed += image.rgba[i] == 1;
            const double share = static_cast<double>(keyed) / (image.rgba.size() / 4);
            EXPECT_GT(share, 0.2);
            EXPECT_LT(share, 0.95);
        }
    }
}

// One model load of the startup sequence, in its order.
struct Load {
    std::string path;
    float scale;
};

// The loads after the 25 fixed texture slots: the scenery file's model lines, the built-in
// placements (the boat twice at two scales, each into both of its slots), then the scattering.
std::vector<Load> startupModelLoads() {
    std::vector<Load> loads;
    std::ifstream scenery("data/data.txt");
    std::string line;
    while (std::getline(scenery, line)) {
        SceneryLine parsed;
        if (parseSceneryLine(line, parsed) && !parsed.path.empty()) loads.push_back({parsed.path, 1.0f});
    }
    const Load fixed[] = {
        {"data/models/molo.ASE", 2},       {"data/models/molo2.ASE", 1},      {"data/models/bar.ASE", 0.7f},
        {"data/models/bojka.ASE", 1},      {"data/models/skaly.ASE", 0.3f},   {"data/models/vrak.ASE", 1},
        {"data/models/bedna.ASE", 0.5f},   {"data/models/kamen3.ASE", 1},     {"data/models/ho_229.ASE", 3},
        {"data/models/powerboat.ASE", 1},  {"data/models/powerboat.ASE", 1},  {"data/models/powerboat.ASE", 3},
        {"data/models/powerboat.ASE", 3},  {"data/models/majak.ASE", 3},      {"data/models/skaly.ASE", 3},
        {"data/models/palma_max.ASE", 0.7f}, {"data/models/palma_LOD.ASE", 0.7f},
        {"data/models/palma_max.ASE", 0.7f}, {"data/models/palma2_LOD.ASE", 0.7f},
        {"data/models/kytka1.ASE", 1},     {"data/models/kytka2.ASE", 1},     {"data/models/kytka3.ASE", 1},
        {"data/models/kytka4.ASE", 1},     {"data/models/kytka5.ASE", 1},     {"data/models/kytka6.ASE", 1},
        {"data/models/kamen2.ASE", 1},     {"data/models/kamen.ASE", 1},      {"data/models/kamen3.ASE", 1},
        {"data/models/kamen4.ASE", 1},
    };
    loads.insert(loads.end(), std::begin(fixed), std::end(fixed));
    return loads;
}

TEST(ModelsTest, EveryStartupLoadFitsTheTextureBlock) {
    // Each load fills new slots, even of a file loaded before; a load past the block's end would be
    // refused and leave its model drawing with the wrong texture.
    const std::vector<Load> loads = startupModelLoads();
    nextTextureSlot = 25;
    for (const Load& load : loads) {
        SCOPED_TRACE(load.path);
        const size_t bitmaps = bitmapsOf(load.path).size();
        EXPECT_GT(bitmaps, 0u) << "the model exists and names its textures";
        int filled = 0;
        loadModel(load.path, load.scale, filled);
        EXPECT_EQ(filled, static_cast<int>(bitmaps)) << "refused: the block is full at slot " << nextTextureSlot;
    }
    std::printf("texture slots after the startup's model loads: %d of %d\n", nextTextureSlot, textureSlotCount);
    nextTextureSlot = 0;
}

}  // namespace
