// Overlay pictures: the upright quad the HUD, the menu, the message panel, the credits and the
// loading screen draw their pictures with.
#include "game/overlay_picture.h"

#include <GL/gl.h>

#include "resources/texture_loader.h"

void drawUprightPicture(int slot, float left, float top, float right, float bottom) {
    glBindTexture(GL_TEXTURE_2D, textureNames[slot]);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(left, top);
    glTexCoord2f(1, 1);
    glVertex2f(right, top);
    glTexCoord2f(1, 0);
    glVertex2f(right, bottom);
    glTexCoord2f(0, 0);
    glVertex2f(left, bottom);
    glEnd();
}
