// Sky box: seven faces in consecutive slots, drawn as quads around the whole bay.
#include "world/sky_box.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "models/alpha_test.h"
#include "models/draw_record.h"
#include "models/triangle_sieve.h"
#include "resources/texture_loader.h"

SkyBox skyBox;

namespace {

// Texture coordinates stop just short of the edges so linear filtering never wraps round.
constexpr float lo = 0.001f;
constexpr float hi = 0.999f;

struct SkyVertex {
    float s, t, x, y, z;  // x, y, z in units of halfSize, halfHeight, halfSize
};

// How far inside the floor's edges, as a share of its half size, a row's ends must land, and how far
// from the near and far planes, as a share of the ray between them (a tenth of a unit): rounding
// in the driver stays well inside both.
constexpr double floorEdgeShare = 1e-3;
constexpr double depthShare = 1e-6;

// Whether the ray through window point (x, y) meets the floor (local y = 0) strictly inside the
// box and between the near and far planes, with margins, so the floor certainly covers that pixel.
bool floorCovers(double x, double y, const double model[16], const double projection[16], const int viewport[4],
                 double size) {
    double nx, ny, nz, fx, fy, fz;
    if (!gluUnProject(x, y, 0, model, projection, viewport, &nx, &ny, &nz)) return false;
    if (!gluUnProject(x, y, 1, model, projection, viewport, &fx, &fy, &fz)) return false;
    // Below the eye's level the ray falls from the near plane (ny > 0) to under the floor (fy < 0).
    if (!(ny > 0 && fy < 0)) return false;
    const double t = ny / (ny - fy);
    if (!(t > depthShare && t < 1 - depthShare)) return false;
    const double limit = size * (1 - floorEdgeShare);
    const double hx = nx + (fx - nx) * t, hz = nz + (fz - nz) * t;
    return std::fabs(hx) < limit && std::fabs(hz) < limit;
}

// The number of the viewport's rows, counted from its bottom, in which the floor covers every
// pixel centre: the box's sides and top need not be drawn there, since the floor is drawn over them.
// Each row is a straight line on the floor's plane, so both its end pixels inside the square floor
// mean the whole row is.
int rowsUnderFloor(double size) {
    double model[16], projection[16];
    int viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    int rows = 0;
    while (rows < viewport[3]) {
        const double y = viewport[1] + rows + 0.5;
        if (!floorCovers(viewport[0] + 0.5, y, model, projection, viewport, size) ||
            !floorCovers(viewport[0] + viewport[2] - 0.5, y, model, projection, viewport, size))
            break;
        ++rows;
    }
    return rows;
}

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
    // A key-free floor paints every pixel it covers, so in the rows it covers whole the faces
    // under it would be painted over: they are left out of those rows.
    const int floorSlot = skyBox.firstSlot + 5;
    const int hidden = triangleSieveEnabled && !slotHasColourKey(floorSlot) ? rowsUnderFloor(size) : 0;
    if (hidden > 0) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        glScissor(viewport[0], viewport[1] + hidden, viewport[2], viewport[3] - hidden);
        glEnable(GL_SCISSOR_TEST);
    }
    drawFace(skyBox.firstSlot + 0, top, 8, size, height);
    drawFace(skyBox.firstSlot + 1, back, 4, size, height);
    drawFace(skyBox.firstSlot + 2, front, 4, size, height);
    drawFace(skyBox.firstSlot + 3, right, 4, size, height);
    drawFace(skyBox.firstSlot + 4, left, 4, size, height);
    if (hidden > 0) glDisable(GL_SCISSOR_TEST);
    drawFace(floorSlot, floor, 4, size, height);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}
