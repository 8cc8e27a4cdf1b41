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
        {"foot of the trunk", 0.0f, 0.8f, true},      {"crown", 0.0f, 21.5f, true},
        {"crown, left", -4.0f, 21.0f, true},         {"crown, right", 4.0f, 21.0f, true},
        {"lower left corner of the card", -10.5f, 1.0f, false},
        {"lower right corner of the card", 10.5f, 1.0f, false},
        {"beside the trunk", -6.0f, 8.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(!isBackground(at(c.x, c.y)), c.palm) << c.where;
    const Rgb crown = at(0.0f, 21.5f);
    EXPECT_GT(crown.g, crown.b) << "green fronds";
    nextTextureSlot = 0;
}

// What a palm covers on screen and in what colour.
struct Silhouette {
    int covered = 0;
    int left = 800, right = -1, top = 600, bottom = -1;
    double r = 0, g = 0, b = 0;
};

Silhouette silhouetteOf(const std::vector<std::uint8_t>& frame) {
    Silhouette s;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const Rgb c = pixelAt(frame, x, y);
            if (isBackground(c)) continue;
            ++s.covered;
            s.left = std::min(s.left, x), s.right = std::max(s.right, x);
            s.top = std::min(s.top, y), s.bottom = std::max(s.bottom, y);
            s.r += c.r, s.g += c.g, s.b += c.b;
        }
    if (s.covered > 0) s.r /= s.covered, s.g /= s.covered, s.b /= s.covered;
    return s;
}

// Beyond the near distance a patch swaps every near palm for a far card. The cards are turned with
// the player's heading while the near palms all stand unturned, so a card shows the near palm as
// seen along its bow; seen that way the two must cover the same ground in the same colours, or the
// switch jumps out. The near palm is turned here so that its bow points at the camera (variant 1)
// or away from it (variant 2), and both are drawn at the load scale, 600 / 28 pixels a unit.
TEST(ModelsGlTest, FarPalmsMatchTheNearPalmInSizeOutlineAndColour) {
    ASSERT_TRUE(openTestWindow());
    struct Case {
        const char* far;
        float nearTurn;  // degrees about the vertical axis
    };
    const Case cases[] = {{"data/models/palma_LOD.ASE", -90}, {"data/models/palma2_LOD.ASE", 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.far);
        nextTextureSlot = 25;
        ModelInstance near, far;
        loadAseModel(near, "data/models/palma_max.ASE", 0.7f, 0);
        loadAseModel(far, c.far, 0.7f, 1);
        bindVertexPool();
        playerBoat.orientation = Vector3(0, 0, 0);
        near.rotation = Vector3(0, c.nearTurn, 0);
        const float k = 600.0f / 28.0f;
        Silhouette shapes[2];
        for (int form = 0; form < 2; ++form) {
            clearToBlue();
            glOrtho(-400.0f / k, 400.0f / k, -2, 26, -100, 100);
            if (form == 0)
                drawInstanceNear(near);
            else
                drawInstanceFar(far);
            shapes[form] = silhouetteOf(readBackBuffer());
        }
        const Silhouette& n = shapes[0];
        const Silhouette& f = shapes[1];
        ASSERT_GT(n.covered, 0);
        ASSERT_GT(f.covered, 0);
        EXPECT_NEAR(double(f.covered) / n.covered, 1.0, 0.25) << "covers " << f.covered << " pixels, the near palm " << n.covered;
        EXPECT_NEAR(f.top, n.top, 0.04 * (n.bottom - n.top)) << "height";
        EXPECT_NEAR(f.right - f.left, n.right - n.left, 0.12 * (n.right - n.left)) << "width";
        EXPECT_NEAR((f.left + f.right) / 2.0, (n.left + n.right) / 2.0, 0.1 * (n.right - n.left)) << "centre";
        EXPECT_NEAR(f.r, n.r, 16) << "red";
        EXPECT_NEAR(f.g, n.g, 16) << "green";
        EXPECT_NEAR(f.b, n.b, 16) << "blue";
    }
    nextTextureSlot = 0;
}

}  // namespace
