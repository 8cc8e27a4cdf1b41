// Sky box: seven faces in consecutive slots, drawn as quads around the whole bay.
#include "world/sky_box.h"

#include <GL/gl.h>

#include "models/alpha_test.h"
#include "models/draw_record.h"
#include "resources/texture_loader.h"

SkyBox skyBox;

namespace {

// Texture coordinates stop just short of the edges so linear filtering never wraps round.
constexpr float lo = 0.001f;
constexpr float hi = 0.999f;

struct SkyVertex {
    float s, t, x, y, z;  // x, y, z in units of halfSize, halfHeight, halfSize
};

void drawFace(int slot, const SkyVertex* vertices, int count, float size, float height) {
    float positions[8 * 3], texCoords[8 * 2];
    for (int i = 0; i < count; ++i) {
        positions[3 * i] = vertices[i].x * size;
        positions[3 * i + 1] = vertices[i].y * height;
        positions[3 * i + 2] = vertices[i].z * size;
        texCoords[2 * i] = vertices[i].s;
        texCoords[2 * i + 1] = vertices[i].t;
    }
    glBindTexture(GL_TEXTURE_2D, textureNames[slot]);
    const bool alphaTestOff = switchAlphaTestOffFor(slot);
    glBegin(GL_QUADS);
    for (int i = 0; i < count; ++i) {
        glTexCoord2fv(&texCoords[2 * i]);
        glVertex3fv(&positions[3 * i]);
    }
    glEnd();
    restoreAlphaTest(alphaTestOff);
    DrawnVertices drawn;
    drawn.mode = GL_QUADS;
    drawn.count = count;
    drawn.positions = positions;
    drawn.texCoords0 = texCoords;
    noteDraw(drawn);
}

}  // namespace

void loadSkyBox() {
    skyBox.firstSlot = nextTextureSlot;
    const char* const files[] = {
        "data/textures/skybox/top.bmp",   "data/textures/skybox/back.bmp", "data/textures/skybox/front.bmp",
        "data/textures/skybox/right.bmp", "data/textures/skybox/left.bmp", "data/textures/skybox/dno.bmp",
        "data/textures/skybox/sky.bmp",
    };
    for (const char* file : files) loadBitmapTexture(file);
    skyBox.halfSize = 50000.0f;
    skyBox.halfHeight = 25000.0f;
}

void drawSkyBox() {
    static const SkyVertex top[] = {
        {hi, hi, -1, 1, 1},  {hi, lo, 1, 1, 1},  {lo, lo, 1, 1, -1},  {lo, hi, -1, 1, -1},
        {hi, hi, -1, -1, 1}, {lo, hi, -1, -1, -1}, {lo, lo, 1, -1, -1}, {hi, lo, 1, -1, 1},
    };
    static const SkyVertex back[] = {{hi, hi, -1, 1, 1}, {lo, hi, 1, 1, 1}, {lo, lo, 1, -1, 1}, {hi, lo, -1, -1, 1}};
    static const SkyVertex front[] = {
        {lo, hi, -1, 1, -1}, {hi, hi, 1, 1, -1}, {hi, lo, 1, -1, -1}, {lo, lo, -1, -1, -1}};
    static const SkyVertex right[] = {
        {lo, hi, -1, 1, 1}, {hi, hi, -1, 1, -1}, {hi, lo, -1, -1, -1}, {lo, lo, -1, -1, 1}};
    static const SkyVertex left[] = {{hi, hi, 1, 1, 1}, {lo, hi, 1, 1, -1}, {lo, lo, 1, -1, -1}, {hi, lo, 1, -1, 1}};
    static const SkyVertex floor[] = {{hi, hi, -1, 0, 1}, {hi, lo, 1, 0, 1}, {lo, lo, 1, 0, -1}, {lo, hi, -1, 0, -1}};

    const float size = skyBox.halfSize;
    const float height = skyBox.halfHeight;
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glTranslatef(0.0f, -6.5f, 0.0f);
    drawFace(skyBox.firstSlot + 0, top, 8, size, height);
    drawFace(skyBox.firstSlot + 1, back, 4, size, height);
    drawFace(skyBox.firstSlot + 2, front, 4, size, height);
    drawFace(skyBox.firstSlot + 3, right, 4, size, height);
    drawFace(skyBox.firstSlot + 4, left, 4, size, height);
    drawFace(skyBox.firstSlot + 5, floor, 4, size, height);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}
