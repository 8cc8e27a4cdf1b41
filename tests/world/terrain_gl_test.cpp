// Tests for drawing the terrain in the real window: both textures reach the screen, and only the
// patches inside the view trapezoid are drawn, in the normal and in the mirrored copy.
#include "world/terrain.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "common/game_flags.h"
#include "game/world_setup.h"
#include "models/vertex_pool.h"
#include "physics/boat.h"
#include "platform/gl_extensions.h"
#include "resources/bmp_file.h"
#include "resources/texture_loader.h"
#include "support/gl_window.h"
#include "support/restore.h"
#include "support/temp_folder.h"

namespace {

// Runs the test body in a folder of its own, since the terrain reads its detail and water
// textures from data/textures under the working directory.
struct WorkingFolder {
    char previous[PATH_MAX] = {};
    explicit WorkingFolder(const std::string& path) {
        EXPECT_NE(getcwd(previous, sizeof previous), nullptr);
        EXPECT_EQ(chdir(path.c_str()), 0);
    }
    ~WorkingFolder() { EXPECT_EQ(chdir(previous), 0); }
};

std::vector<std::uint8_t> uniformPixels(int size, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    std::vector<std::uint8_t> bgr;
    for (int i = 0; i < size * size; ++i) bgr.insert(bgr.end(), {blue, green, red});
    return bgr;
}

// A square picture whose left half is one colour and right half another, each given as blue,
// green, red.
std::vector<std::uint8_t> halvedPixels(int size, std::array<std::uint8_t, 3> left, std::array<std::uint8_t, 3> right) {
    std::vector<std::uint8_t> bgr;
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            const std::array<std::uint8_t, 3>& colour = column < size / 2 ? left : right;
            bgr.insert(bgr.end(), colour.begin(), colour.end());
        }
    return bgr;
}

// Looks straight down on the whole map: x to the right, z down the screen, no mirroring, so the
// cells run clockwise on screen as when seen from above in the game.
void lookDownOnTheMap() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 8192, -8192, 0, -1000, 1000);
    glRotatef(90, 1, 0, 0);
}

// The screen pixel (overlay coordinates) over map point (x, z).
Rgb pixelOver(const std::vector<std::uint8_t>& frame, float x, float z) {
    return pixelAt(frame, static_cast<int>(x / 8192 * 800), static_cast<int>(z / 8192 * 600));
}

void expectColour(Rgb pixel, int r, int g, int b, const std::string& what) {
    EXPECT_NEAR(pixel.r, r, 4) << what;
    EXPECT_NEAR(pixel.g, g, 4) << what;
    EXPECT_NEAR(pixel.b, b, 4) << what;
}

TEST(TerrainGlTest, ColourAndDetailTexturesReachTheScreenOnlyForVisiblePatches) {
    ASSERT_TRUE(openTestWindow());
    ASSERT_NE(activeTextureARB, nullptr);
    ASSERT_NE(clientActiveTextureARB, nullptr);

    TempFolder folder;
    WorkingFolder inFolder(folder.path);
    // A flat island 109.88 above the water, a colour texture and a detail texture of one colour
    // each: modulated on the two units they give a colour that neither has alone.
    ASSERT_TRUE(writeBitmap("heightmap.bmp", 128, 128, uniformPixels(128, 100, 100, 100)));
    ASSERT_TRUE(writeBitmap("colour.bmp", 4, 4, uniformPixels(4, 120, 160, 200)));
    folder.write("data/textures/keep", "");
    ASSERT_TRUE(writeBitmap("data/textures/detail.bmp", 4, 4, uniformPixels(4, 64, 128, 255)));
    nextTextureSlot = 10;
    loadTerrain("heightmap.bmp", "colour.bmp");
    ASSERT_TRUE(terrain.loaded);
    ASSERT_EQ(nextTextureSlot, 12);  // colour and detail; there is no water picture here

    bindVertexPool();

    const Restore<bool> game(inGame);
    inGame = false;
    playerBoat.position = Vector3(4096, 0, 4096);
    playerBoat.orientation = Vector3(0, 0, 0);
    updateVisibility();
    ASSERT_FALSE(terrain.visiblePatches.empty());

    struct Case {
        const char* name;
        void (*draw)();
    };
    const Case cases[] = {{"terrain", drawTerrain}, {"mirrored terrain", drawMirroredTerrain}};
    for (const Case& c : cases) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_BLEND);
        lookDownOnTheMap();
        c.draw();
        const std::vector<std::uint8_t> frame = readBackBuffer();

        // Patches with their corner ahead of the boat: 200 x 160 x 120 modulated by 255 x 128 x 64.
        expectColour(pixelOver(frame, 4224, 3712), 200, 80, 30, std::string(c.name) + " ahead");
        expectColour(pixelOver(frame, 4224, 1000), 200, 80, 30, std::string(c.name) + " far ahead");
        // Patches whose corner lies behind the boat or outside the sides are not drawn.
        expectColour(pixelOver(frame, 4224, 5248), 0, 0, 0, std::string(c.name) + " behind");
        expectColour(pixelOver(frame, 500, 3712), 0, 0, 0, std::string(c.name) + " beside");
        expectColour(pixelOver(frame, 7500, 600), 0, 0, 0, std::string(c.name) + " outside the sides");

        GLint unit = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &unit);
        EXPECT_EQ(unit, GL_TEXTURE0_ARB) << c.name;
        activeTextureARB(GL_TEXTURE1_ARB);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << c.name << ": unit 1 left on";
        activeTextureARB(GL_TEXTURE0_ARB);
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << c.name;
    }
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_DST_COLOR);
    EXPECT_EQ(destination, GL_ONE_MINUS_DST_COLOR);

    // Seen from below, front-face culling drops the ground; the unculled mirrored copy shows the
    // same view does look at it.
    auto countLitPixels = [](void (*draw)()) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 8192, 0, 8192, -1000, 1000);
        glRotatef(-90, 1, 0, 0);
        draw();
        int lit = 0;
        for (std::uint8_t byte : readBackBuffer()) lit += byte != 0;
        return lit;
    };
    EXPECT_EQ(countLitPixels(drawTerrain), 0);
    EXPECT_GT(countLitPixels(drawMirroredTerrain), 1000);

    // A visible list emptied by a view away from the map draws nothing at all.
    playerBoat.position = Vector3(-20000, 0, -20000);
    updateVisibility();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lookDownOnTheMap();
    drawTerrain();
    const std::vector<std::uint8_t> empty = readBackBuffer();
    expectColour(pixelOver(empty, 4224, 3712), 0, 0, 0, "nothing visible");
    nextTextureSlot = 0;
}

// With pictures whose halves differ, the colour picture splits the map once along x and the
// detail picture repeats five times across each cell: each texture runs over its own coordinates,
// the detail over unit 1's.
TEST(TerrainGlTest, ColourSpansTheMapAndDetailRepeatsFiveTimesPerCell) {
    ASSERT_TRUE(openTestWindow());
    TempFolder folder;
    WorkingFolder inFolder(folder.path);
    ASSERT_TRUE(writeBitmap("heightmap.bmp", 128, 128, uniformPixels(128, 100, 100, 100)));
    ASSERT_TRUE(writeBitmap("colour.bmp", 4, 4, halvedPixels(4, {120, 160, 200}, {160, 220, 100})));
    folder.write("data/textures/keep", "");
    ASSERT_TRUE(writeBitmap("data/textures/detail.bmp", 4, 4, halvedPixels(4, {64, 128, 255}, {255, 255, 128})));
    nextTextureSlot = 20;
    loadTerrain("heightmap.bmp", "colour.bmp");
    ASSERT_TRUE(terrain.loaded);
    bindVertexPool();
    const Restore<bool> game(inGame);
    inGame = false;
    playerBoat.position = Vector3(4096, 0, 4096);
    playerBoat.orientation = Vector3(0, 0, 0);
    updateVisibility();

    struct Case {
        float cellX;                  // the cell's least x; its least z is 0, in view of the boat
        Rgb detailLeft, detailRight;  // the colour picture's half there, modulated by each detail half
    };
    const Case cases[] = {
        {2048, {200, 80, 30}, {100, 160, 120}},  // left half of the map: 200 x 160 x 120
        {6144, {100, 110, 40}, {50, 220, 160}},  // right half: 100 x 220 x 160
    };
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(c.cellX, c.cellX + 64, -64, 0, -1000, 1000);  // the one cell fills the window
        glRotatef(90, 1, 0, 0);
        drawTerrain();
        const std::vector<std::uint8_t> frame = readBackBuffer();
        for (int repeat = 0; repeat < 5; ++repeat) {
            const std::string where = std::to_string(int(c.cellX)) + ", repeat " + std::to_string(repeat);
            // A quarter and three quarters into each of the five repeats across the cell.
            const int left = static_cast<int>((repeat + 0.25f) / 5 * 800);
            const int right = static_cast<int>((repeat + 0.75f) / 5 * 800);
            const Rgb l = pixelAt(frame, left, 300), r = pixelAt(frame, right, 300);
            expectColour(l, c.detailLeft.r, c.detailLeft.g, c.detailLeft.b, where + " left");
            expectColour(r, c.detailRight.r, c.detailRight.g, c.detailRight.b, where + " right");
        }
    }
    nextTextureSlot = 0;
}

}  // namespace
