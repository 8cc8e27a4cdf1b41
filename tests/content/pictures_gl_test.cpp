// Tests for the generated pictures on screen: uploaded by the texture loader, drawn where the HUD
// and the menu draw them, through the colour-key alpha test and linear filtering.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "resources/texture_loader.h"
#include "support/gl_window.h"
#include "support/picture_sizes.h"
#include "world/scene.h"

namespace {

// The game's overlay space (800 x 600 units, origin top left, y down), with nothing else in the way.
void setOverlay() {
    setOverlayProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
}

// A plain blue "scene" for the pictures' holes to show.
void drawScene() {
    glDisable(GL_TEXTURE_2D);
    // Alpha 0, or the program's alpha test would discard it like a keyed texel.
    glColor4f(0, 0, 1, 0);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(800, 0);
    glVertex2f(800, 600);
    glVertex2f(0, 600);
    glEnd();
    glColor4f(1, 1, 1, 1);
    glEnable(GL_TEXTURE_2D);
}

// An upright quad: t = 1 at the top edge, as the HUD and the menu draw their pictures.
void drawUpright(int slot, float x0, float y0, float x1, float y1) {
    glBindTexture(GL_TEXTURE_2D, textureNames[slot]);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(x0, y0);
    glTexCoord2f(1, 1);
    glVertex2f(x1, y0);
    glTexCoord2f(1, 0);
    glVertex2f(x1, y1);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y1);
    glEnd();
}

int loadSlot(const char* path) {
    const int slot = nextTextureSlot;
    loadBitmapTexture(path);
    EXPECT_EQ(nextTextureSlot, slot + 1) << path;
    return slot;
}

bool isBlue(const Rgb& p) { return p.b > 200 && p.r < 40 && p.g < 40; }
bool isNeedleRed(const Rgb& p) { return p.r > 130 && p.g < 110 && p.b < 90; }

TEST(PicturesGlTest, NeedleTurnsOnTheDialAndThePointerShowsOnTheMap) {
    ASSERT_TRUE(openTestWindow());
    const int dashboard = loadSlot("data/textures/hud/hud.bmp");
    const int pointer = loadSlot("data/textures/hud/mapa_kur.bmp");
    const float degree = 0.017453292f;

    // The speed needle as the HUD draws it: turned by |speed| - 115 degrees about (65, 538).
    struct Case {
        float speed;
    };
    const Case cases[] = {{0}, {-60}, {-100}, {-200}};
    for (const Case& c : cases) {
        setOverlay();
        drawScene();
        drawUpright(dashboard, 0, 472, 1024, 600);
        glPushMatrix();
        glTranslatef(65, 538, 0);
        glRotatef(std::fabs(c.speed) - 115, 0, 0, 1);
        drawUpright(pointer, -4, -40, 4, 10);
        glPopMatrix();
        // The map pointer, 16 x 16, pointing up.
        glPushMatrix();
        glTranslatef(400, 300, 0);
        drawUpright(pointer, -8, -8, 8, 8);
        glPopMatrix();
        const std::vector<std::uint8_t> frame = readBackBuffer();

        const float a = (std::fabs(c.speed) - 115) * degree;
        for (float along : {12.0f, 24.0f, 34.0f}) {
            const int x = static_cast<int>(std::lround(65 + along * std::sin(a)));
            const int y = static_cast<int>(std::lround(538 - along * std::cos(a)));
            EXPECT_TRUE(isNeedleRed(pixelAt(frame, x, y))) << "speed " << c.speed << ", " << along << " out";
        }
        // Behind the pivot the needle has only a short tail; further back lies the dial.
        const int bx = static_cast<int>(std::lround(65 - 24 * std::sin(a)));
        const int by = static_cast<int>(std::lround(538 + 24 * std::cos(a)));
        EXPECT_FALSE(isNeedleRed(pixelAt(frame, bx, by))) << "speed " << c.speed << ", behind the pivot";
        EXPECT_FALSE(isBlue(pixelAt(frame, bx, by))) << "speed " << c.speed << ", the dial behind the pivot";

        EXPECT_TRUE(isNeedleRed(pixelAt(frame, 400, 300))) << "map pointer";
        EXPECT_TRUE(isBlue(pixelAt(frame, 393, 293))) << "map pointer's corner";
        EXPECT_TRUE(isBlue(pixelAt(frame, 600, 560))) << "the scene beside the dashboard";
    }
}

// Every picture goes through the game's loader into a slot of its own and is uploaded whole; the
// menu background and the cursor then show the scene, their panels and the arrow's tip where
// the menu needs them.
TEST(PicturesGlTest, EveryPictureUploadsAndTheMenuShowsTheSceneThroughItsWindow) {
    ASSERT_TRUE(openTestWindow());
    const PictureSize* cases = overlayPictures;
    int slots[overlayPictureCount];
    for (std::size_t i = 0; i < overlayPictureCount; ++i) {
        slots[i] = loadSlot(cases[i].path);
        glBindTexture(GL_TEXTURE_2D, textureNames[slots[i]]);
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(width, cases[i].width) << cases[i].path;
        EXPECT_EQ(height, cases[i].height) << cases[i].path;
    }
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    setOverlay();
    drawScene();
    const auto slotOf = [&](const std::string& path) {
        for (std::size_t i = 0; i < overlayPictureCount; ++i)
            if (path == cases[i].path) return slots[i];
        ADD_FAILURE() << path << " is not among the overlay pictures";
        return 0;
    };
    drawUpright(slotOf("data/textures/hud/pozadi.bmp"), 0, 0, 1024, 1024);
    drawUpright(slotOf("data/textures/hud/kurzor.bmp"), 400, 300, 432, 332);
    const std::vector<std::uint8_t> frame = readBackBuffer();
    const auto isLightPanel = [](const Rgb& p) { return std::min({p.r, p.g, p.b}) >= 140; };
    EXPECT_TRUE(isBlue(pixelAt(frame, 330, 290))) << "where the failure text is read";
    EXPECT_TRUE(isBlue(pixelAt(frame, 250, 380))) << "where the menu boat lies";
    EXPECT_TRUE(isLightPanel(pixelAt(frame, 620, 380))) << "behind the button column";
    EXPECT_TRUE(isLightPanel(pixelAt(frame, 300, 200))) << "behind the questions";
    EXPECT_FALSE(isBlue(pixelAt(frame, 400, 300))) << "the cursor's hot spot";
    EXPECT_TRUE(isBlue(pixelAt(frame, 431, 300))) << "beside the cursor's arrow";
}

}  // namespace
