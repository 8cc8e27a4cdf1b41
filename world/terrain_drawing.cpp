// Terrain drawing: the visible patches with the colour texture on unit 0 and the detail on unit 1.
#include <GL/gl.h>
#include <GL/glext.h>

#include "common/draw_stats.h"
#include "platform/gl_extensions.h"
#include "resources/texture_loader.h"
#include "world/terrain.h"

namespace {

// The texture name of a slot, or no texture for a slot past the block.
GLuint slotTexture(int slot) { return slot >= 0 && slot < textureSlotCount ? textureNames[slot] : 0; }

void selectTextureUnit(GLenum unit) {
    // Without the extension only unit 0 exists; the startup refuses to run then, so this only
    // keeps a missing entry point from being called.
    if (activeTextureARB) activeTextureARB(unit);
}

// One patch: 96 vertices from the pool's client arrays, both textures bound, unlit.
void drawPatch(int firstVertex) {
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    selectTextureUnit(GL_TEXTURE0_ARB);
    glBindTexture(GL_TEXTURE_2D, slotTexture(terrain.textureSlot));
    selectTextureUnit(GL_TEXTURE1_ARB);
    glBindTexture(GL_TEXTURE_2D, slotTexture(terrain.textureSlot + 1));
    glEnable(GL_TEXTURE_2D);
    glDrawArrays(GL_TRIANGLES, firstVertex, verticesPerPatch);
    ++drawStats.drawCalls;
    glDisable(GL_TEXTURE_2D);
    selectTextureUnit(GL_TEXTURE0_ARB);
}

}  // namespace

void drawTerrain() {
    glDisable(GL_LIGHTING);
    // Seen from above the cells run clockwise, so front-face culling drops the ground seen from below.
    glEnable(GL_CULL_FACE);
    for (const VisiblePatch& visible : terrain.visiblePatches) drawPatch(terrain.patchFirstVertex[visible.patch]);
    glDisable(GL_CULL_FACE);
}

void drawMirroredTerrain() {
    glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR);
    for (const VisiblePatch& visible : terrain.visiblePatches)
        drawPatch(terrain.patchFirstVertex[visible.patch] + mirroredCopyOffset);
}
