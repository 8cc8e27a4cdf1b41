// OpenGL tests for the whole scene: sky, water, reflection, clip plane, the boat and its spray,
// drawn from a small fixture bay (a tall red island in a green shallow sea) in a real window.
#include "world/scene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/frame_time.h"
#include "common/game_flags.h"
#include "game/world_setup.h"
#include "models/model_draw.h"
#include "models/particles.h"
#include "physics/boat.h"
#include "resources/bmp_file.h"
#include "resources/texture_loader.h"
#include "support/gl_window.h"
#include "support/restore.h"
#include "support/temp_folder.h"
#include "world/camera.h"
#include "world/terrain.h"

namespace {

namespace fs = std::filesystem;

struct Bgr {
    std::uint8_t b, g, r;
};

void writeSolid(const std::string& path, int size, Bgr colour) {
    std::vector<std::uint8_t> bgr;
    for (int i = 0; i < size * size; ++i) bgr.insert(bgr.end(), {colour.b, colour.g, colour.r});
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(writeBitmap(path, size, size, bgr));
}

const Bgr skyColour{220, 140, 60};  // a clear blue
const Bgr islandColour{0, 0, 230};
const Bgr seabedColour{0, 200, 0};
const Bgr waterColour{255, 40, 0};

// The island covers cells 56..71 on both axes: x and z from 3584 to 4608, 110 units high; the sea
// around it is 10 units deep.
void writeFixtureWorld(const TempFolder& folder) {
    std::vector<std::uint8_t> heights, colours;
    for (int r = 0; r < 128; ++r)
        for (int c = 0; c < 128; ++c) {
            const bool island = c >= 56 && c < 72 && r >= 56 && r < 72;
            const std::uint8_t h = island ? 100 : 40;
            heights.insert(heights.end(), {h, h, h});
            // The colour reaches a few cells past the cliff, so its face is red from top to foot.
            const bool red = c >= 52 && c < 76 && r >= 52 && r < 76;
            const Bgr colour = red ? islandColour : seabedColour;
            colours.insert(colours.end(), {colour.b, colour.g, colour.r});
        }
    const std::string textures = folder.file("data/textures/");
    fs::create_directories(textures + "skybox");
    ASSERT_TRUE(writeBitmap(textures + "heightmap4.bmp", 128, 128, heights));
    ASSERT_TRUE(writeBitmap(textures + "terrain4.bmp", 128, 128, colours));
    writeSolid(textures + "detail.bmp", 4, {255, 255, 255});
    writeSolid(textures + "water.bmp", 4, waterColour);
    writeSolid(textures + "wave.bmp", 4, {255, 255, 255});
    writeSolid(textures + "loading.bmp", 4, {0, 0, 0});
    for (const char* face : {"top", "back", "front", "right", "left", "sky"})
        writeSolid(textures + "skybox/" + face + ".bmp", 4, skyColour);
    writeSolid(textures + "skybox/dno.bmp", 4, {40, 40, 40});
    // The spray sprite: a white square with a colour-keyed rim.
    std::vector<std::uint8_t> sprite;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool rim = x == 0 || y == 0 || x == 7 || y == 7;
            sprite.insert(sprite.end(), {255, std::uint8_t(rim ? 0 : 255), 255});
        }
    ASSERT_TRUE(writeBitmap(textures + "Particle.bmp", 8, 8, sprite));
    // The real powerboat, as the generator makes it, with its texture.
    fs::create_directories(folder.file("data/models/textures"));
    fs::copy_file("data/models/powerboat.ASE", folder.file("data/models/powerboat.ASE"));
    fs::copy_file("data/models/textures/powerboat.bmp", folder.file("data/models/textures/powerboat.bmp"));
}

// Loads the fixture bay once per test program, as the startup sequence does.
bool loadFixtureWorld() {
    static TempFolder folder;
    static const bool loaded = [] {
        if (!openTestWindow()) return false;
        writeFixtureWorld(folder);
        char previous[4096];
        if (!getcwd(previous, sizeof previous) || chdir(folder.path.c_str()) != 0) return false;
        loadBitmapTexture("data/textures/Particle.bmp");
        loadBitmapTexture("data/textures/loading.bmp");
        glEnable(GL_TEXTURE_2D);
        loadWorldContent();
        // The scene is looked at here, not driven: unlinked, the boat's update finds no ground
        // and leaves the spray alone, as dense as under throttle (the startup's one update
        // turned it down to the idle puffs).
        boatLinks = BoatLinks{};
        boatParticles.emissionInterval = ParticleSystem().emissionInterval;
        return chdir(previous) == 0;
    }();
    return loaded;
}

// The player boat west of the island, facing east towards it, the game running.
std::vector<std::uint8_t> renderFromWestOfIsland(bool reflections, bool engine) {
    const Restore<bool> game(inGame), mirror(reflectionsEnabled);
    const Restore<double> frame(frameTime);
    inGame = true;
    reflectionsEnabled = reflections;
    playerBoat.position = Vector3(3000, 1.5f, 4096);
    playerBoat.orientation = Vector3(0, 270, 0);
    playerBoat.engineRunning = engine;
    playerBoat.speed = 0;
    for (int frame = 0; frame < 20; ++frame) {
        frameTime = 0.016;
        renderScene();
    }
    return readBackBuffer();
}

bool near(Rgb pixel, Bgr colour, int tolerance) {
    return std::abs(pixel.r - colour.r) <= tolerance && std::abs(pixel.g - colour.g) <= tolerance &&
           std::abs(pixel.b - colour.b) <= tolerance;
}

TEST(SceneGlTest, FrameRaisesNoOpenGlError) {
    ASSERT_TRUE(loadFixtureWorld());
    // The spray nests three matrices above the camera's on the projection stack.
    GLint depth = 0;
    glGetIntegerv(GL_MAX_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_GE(depth, 4);
    while (glGetError() != GL_NO_ERROR) {
    }
    for (bool reflections : {false, true}) {
        renderFromWestOfIsland(reflections, true);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "reflections " << reflections;
    }
}

TEST(SceneGlTest, SkyFillsTheTopAndWaterCoversTheSea) {
    ASSERT_TRUE(loadFixtureWorld());
    const auto frame = renderFromWestOfIsland(false, false);
    for (int x = 0; x < 800; x += 50) {
        EXPECT_TRUE(near(pixelAt(frame, x, 20), skyColour, 12)) << "sky at x " << x;
        EXPECT_TRUE(near(pixelAt(frame, x, 150), skyColour, 12)) << "sky at x " << x;
    }
    // The island wall straight ahead, red, above the shore line.
    EXPECT_GT(pixelAt(frame, 100, 260).r, 150);
    // The sea between the boat and the island: the green seabed shows through blue water.
    for (int x = 40; x < 300; x += 40) {
        const Rgb sea = pixelAt(frame, x, 400);
        EXPECT_GT(sea.b, 200) << "water at x " << x;
        EXPECT_LT(sea.r, 60) << "water at x " << x;
    }
}

TEST(SceneGlTest, ReflectionShowsTheIslandInTheWater) {
    ASSERT_TRUE(loadFixtureWorld());
    const auto without = renderFromWestOfIsland(false, false);
    const auto with = renderFromWestOfIsland(true, false);
    EXPECT_NE(with, without);
    // Below the shore line the mirrored red island tints the water; without reflections it cannot.
    // The water's two blended layers keep the tint faint, but it is there all along the band.
    int redder = 0, samples = 0;
    for (int y = 340; y < 440; y += 10)
        for (int x = 20; x < 300; x += 20) {
            const Rgb on = pixelAt(with, x, y), off = pixelAt(without, x, y);
            if (on.r > off.r + 6) ++redder;
            ++samples;
        }
    EXPECT_GT(redder, samples / 2);
    // The sky above is the same either way.
    EXPECT_EQ(pixelAt(with, 400, 20).b, pixelAt(without, 400, 20).b);
}

TEST(SceneGlTest, ClipPlaneHidesTerrainBelowTheWater) {
    ASSERT_TRUE(loadFixtureWorld());
    renderFromWestOfIsland(true, false);
    // The renderer leaves clip plane 0 keeping y >= 0, switched off.
    double plane[4] = {};
    glGetClipPlane(GL_CLIP_PLANE0, plane);
    EXPECT_EQ(plane[0], 0);
    EXPECT_EQ(plane[1], 1);
    EXPECT_EQ(plane[2], 0);
    EXPECT_EQ(plane[3], 0);
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));

    // The terrain alone, under the plane as the normal pass uses it: the island stands, the
    // seabed in front of it is not drawn at all.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setCameraProjection();
    glEnable(GL_CLIP_PLANE0);
    drawTerrain();
    glDisable(GL_CLIP_PLANE0);
    const auto clipped = readBackBuffer();
    EXPECT_GT(pixelAt(clipped, 100, 260).r, 150);
    const Rgb seabed = pixelAt(clipped, 100, 450);
    EXPECT_EQ(seabed.g, 0);
    EXPECT_EQ(seabed.r, 0);
}

TEST(SceneGlTest, BoatIsDrawnInFrontOfTheCameraWithSprayWhileTheEngineRuns) {
    ASSERT_TRUE(loadFixtureWorld());
    const auto still = renderFromWestOfIsland(false, false);
    // The hull sits low in the middle of the picture, 50 units ahead and 20 below the eye: its
    // white paint is nothing the water, seabed or island could give.
    int hull = 0;
    for (int y = 480; y < 600; y += 4)
        for (int x = 340; x < 460; x += 4) {
            const Rgb p = pixelAt(still, x, y);
            if (p.r > 150 && p.g > 150) ++hull;
        }
    EXPECT_GT(hull, 50);

    const auto spraying = renderFromWestOfIsland(false, true);
    int changed = 0;
    for (int y = 380; y < 500; y += 2)
        for (int x = 360; x < 460; x += 2) {
            const Rgb a = pixelAt(still, x, y), b = pixelAt(spraying, x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++changed;
        }
    EXPECT_GT(changed, 20);
}

}  // namespace
