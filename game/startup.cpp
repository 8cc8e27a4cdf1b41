// Startup sequence: the program-wide OpenGL state, the fonts and sounds, the loading picture, then
// every picture, model and placement of the game in the order that fixes the texture slots.
#include "game/startup.h"

#include <GL/gl.h>

#include "common/diagnostic_log.h"
#include "common/game_flags.h"
#include "game/credits.h"
#include "game/hud.h"
#include "game/menu.h"
#include "game/overlay_picture.h"
#include "game/world_setup.h"
#include "models/model_draw.h"
#include "platform/cursor.h"
#include "platform/gl_extensions.h"
#include "platform/message_box.h"
#include "resources/game_sounds.h"
#include "resources/glyph_font.h"
#include "resources/texture_loader.h"
#include "world/scene.h"
#include "world/terrain.h"

void (*presentStartupFrame)() = nullptr;

namespace {

const char missingMultitexture[] =
    "Your OpenGL driver does not offer the GL_ARB_multitexture extension,\n"
    "which the game needs to draw the island. The game cannot start.";

// The loading picture (slot 1) over the whole overlay with its caption, presented once: nothing
// else reaches the screen until the startup ends.
void presentLoadingScreen() {
    glClear(GL_COLOR_BUFFER_BIT);
    setOverlayProjection();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    // 1024 x 1024 units: a 1024 x 1024 picture shows its top-left 800 x 600 at one texel a pixel.
    drawUprightPicture(1, 0, 0, 1024, 1024);
    printText("Loading, please wait", smallFont, 600, 580, 1, 1, 1);
    if (presentStartupFrame) presentStartupFrame();
}

}  // namespace

bool runStartup() {
    if (!runStartupBasics()) {
        messageBox(missingMultitexture, "ERROR", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // A font FreeType cannot read has been shown to the player; the game cannot go on without text.
    if (!createGameFonts()) return false;
    startSoundAndLoadMusic();
    for (auto& list : vegetationLists) list.clear();
    for (auto& list : sceneryLists) list.clear();
    loadBitmapTexture("data/textures/Particle.bmp");
    loadBitmapTexture("data/textures/loading.bmp");
    presentLoadingScreen();

    setupMenu();
    glEnable(GL_DEPTH_TEST);
    loadSeaLandAndSky();
    loadHudTextures();
    // The scene draws the HUD at the end of each game frame; the world does not know the game.
    drawGameOverlay = drawHud;
    placeWorld();
    // inGame is still true, as at process start, so this also runs the player boat's update once
    // with a frame time of 0.
    updateVisibility();

    inGame = false;
    startCredits();
    FSOUND_PlaySound(musicChannel, gameSounds.menuMusic);
    return true;
}

bool runStartupBasics() {
    // The terrain's detail texture and the second texture-coordinate array need the second unit.
    if (!fetchMultitextureEntryPoints()) {
        diagnosticLog << "OpenGL : GL_ARB_multitexture is not available" << std::endl;
        return false;
    }
    showCursor(false);
    setProgramGlState();
    return true;
}

void setProgramGlState() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glShadeModel(GL_SMOOTH);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glLineWidth(3.0f);
    glPointSize(3.0f);
    // Colour-keyed texels carry alpha 1 and everything else 0, so this test cuts the keyed holes.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_LEQUAL, 0.0f);
    glCullFace(GL_FRONT);
    glDisable(GL_CULL_FACE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glGenTextures(textureSlotCount, textureNames);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
}
