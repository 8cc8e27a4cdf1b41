// OpenGL tests for the generated models as the game draws them: the boat seen from above shows its
// own texture inside its hull rectangle with the bow forward; a far palm shows the palm and lets
// the scene through round it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "game/world_setup.h"
#include "models/ase_loader.h"
#include "models/model_draw.h"
#include "physics/boat.h"
#include "resources/texture_loader.h"
#include "support/gl_window.h"

namespace {

// Clears to pure blue, so whatever the model leaves uncovered is easy to tell from the model.
void clearToBlue() {
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
}

bool isBackground(Rgb c) { return c.r < 20 && c.g < 20 && c.b > 235; }

TEST(ModelsGlTest, BoatFromAboveIsTexturedWithItsBowForward) {
    ASSERT_TRUE(openTestWindow());
    nextTextureSlot = 25;
    ModelInstance boat;
    loadAseModel(boat, "data/models/powerboat.ASE", 1.0f, 0);
    bindVertexPool();
    clearToBlue();
    // Looking straight down with the boat's forward direction (-z) up the screen, 50/3 pixels a
    // unit, the hull's middle (x -0.83, z -11.12) in the middle of the window.
    glOrtho(-24, 24, -18, 18, -100, 100);
    glRotatef(90, 1, 0, 0);
    glTranslatef(0.832f, 0, 11.118f);
    drawInstanceNear(boat);
    const std::vector<std::uint8_t> frame = readBackBuffer();
    auto at = [&](float x, float z) {
        return pixelAt(frame, static_cast<int>(400 + (x + 0.832f) * 50.0f / 3.0f),
                       static_cast<int>(300 + (z + 11.118f) * 50.0f / 3.0f));
    };
    struct Case {
        const char* where;
        float x, z;
        bool boat;
    };
    const Case cases[] = {
        {"foredeck", -0.83f, -20.0f, true},   {"stem", -0.83f, -25.6f, true},
        {"port stern corner", -5.1f, 3.7f, true}, {"starboard stern corner", 3.45f, 3.7f, true},
        {"beside the bow", -4.6f, -25.0f, false}, {"ahead of the bow", -0.83f, -27.2f, false},
        {"astern", -0.83f, 5.2f, false},      {"off the port side", -6.4f, -10.0f, false},
        {"off the starboard side", 4.7f, -10.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(!isBackground(at(c.x, c.z)), c.boat) << c.where;
    // The deck shows the boat's own texture (teak), not an empty white texture.
    const Rgb deck = at(-0.83f, -20.0f);
    EXPECT_GT(deck.r, deck.b + 30) << deck.r << " " << deck.g << " " << deck.b;
    nextTextureSlot = 0;
}

TEST(ModelsGlTest, FarPalmShowsThePalmAndLetsTheSceneThroughAroundIt) {
    ASSERT_TRUE(openTestWindow());
    nextTextureSlot = 25;
    ModelInstance palm;
    loadAseModel(palm, "data/models/palma_LOD.ASE", 0.7f, 1);
    bindVertexPool();
    playerBoat.orientation = Vector3(0, 0, 0);
    clearToBlue();
    // Seen from the chase camera's side (looking along -z), 600 / 28 pixels a unit, from 2 units
    // below the foot to 26 above it.
    const float k = 600.0f / 28.0f;
    glOrtho(-400.0f / k, 400.0f / k, -2, 26, -100, 100);
    drawInstanceFar(palm);
    const std::vector<std::uint8_t> frame = readBackBuffer();
    auto at = [&](float x, float y) {
        return pixelAt(frame, static_cast<int>(400 + x * k), static_cast<int>(600 - (y + 2.0f) * k));
    };
    struct Case {
        const char* where;
        float x, y;
        bool palm;
    };
    const Case cases[] = {
        {"foot of the trunk", 0.0f, 0.8f, true},      {"crown", 4.2f, 22.5f, true},
        {"lower left corner of the card", -10.5f, 1.0f, false},
        {"lower right corner of the card", 10.5f, 1.0f, false},
        {"beside the trunk", -6.0f, 8.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(!isBackground(at(c.x, c.y)), c.palm) << c.where;
    const Rgb crown = at(4.2f, 22.5f);
    EXPECT_GT(crown.g, crown.b) << "green fronds";
    nextTextureSlot = 0;
}

}  // namespace
