// Startup sequence: the extension entry points, the program-wide OpenGL state, then the loading.
#include "game/startup.h"

#include <GL/gl.h>

#include "common/diagnostic_log.h"
#include "platform/cursor.h"
#include "platform/gl_extensions.h"
#include "resources/glyph_font.h"
#include "resources/texture_loader.h"

bool runStartup() {
    if (!runStartupBasics()) return false;
    // A font FreeType cannot read has been shown to the player; the game cannot go on without text.
    if (!createGameFonts()) return false;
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
