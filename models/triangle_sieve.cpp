// Triangle sieve: the corners in clip and window space, and the four tests that drop a triangle.
#include "models/triangle_sieve.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "models/view_frustum.h"

bool triangleSieveEnabled = true;

namespace {

// How far past a boundary a point must lie before it counts as beyond it, as a share of the
// coordinates compared. Floats carry about 7 digits; this leaves the driver's own rounding far inside.
constexpr double relativeMargin = 1e-5;

enum Outside : unsigned {
    leftOf = 1, rightOf = 2, below = 4, above = 8, nearerThanNear = 16, fartherThanFar = 32, cutByPlane = 64,
};

// One corner as the tests need it: which boundaries it lies beyond and, when it lies in front of
// the eye, where it lands in the window.
struct Corner {
    unsigned outside = 0;
    bool inFront = false;
    double x = 0, y = 0;
};

Corner placeCorner(const SieveView& v, const float* p) {
    const double px = p[0], py = p[1], pz = p[2];
    const double* m = v.clip;
    const double x = m[0] * px + m[4] * py + m[8] * pz + m[12];
    const double y = m[1] * px + m[5] * py + m[9] * pz + m[13];
    const double z = m[2] * px + m[6] * py + m[10] * pz + m[14];
    const double w = m[3] * px + m[7] * py + m[11] * pz + m[15];
    Corner c;
    auto beyond = [](double value, double limit) {
        return value > limit + relativeMargin * (std::fabs(value) + std::fabs(limit)) + 1e-12;
    };
    if (beyond(-x, w)) c.outside |= leftOf;
    if (beyond(x, w)) c.outside |= rightOf;
    if (beyond(-y, w)) c.outside |= below;
    if (beyond(y, w)) c.outside |= above;
    if (beyond(-z, w)) c.outside |= nearerThanNear;
    if (beyond(z, w)) c.outside |= fartherThanFar;
    if (v.clipPlaneOn) {
        const double* e = v.eye;
        const double ex = e[0] * px + e[4] * py + e[8] * pz + e[12];
        const double ey = e[1] * px + e[5] * py + e[9] * pz + e[13];
        const double ez = e[2] * px + e[6] * py + e[10] * pz + e[14];
        const double ew = e[3] * px + e[7] * py + e[11] * pz + e[15];
        const double* q = v.plane;
        const double distance = q[0] * ex + q[1] * ey + q[2] * ez + q[3] * ew;
        const double scale = std::fabs(q[0] * ex) + std::fabs(q[1] * ey) + std::fabs(q[2] * ez) + std::fabs(q[3] * ew);
        if (distance < -(relativeMargin * scale + 1e-12)) c.outside |= cutByPlane;
    }
    if (w > 0 && std::isfinite(w)) {
        c.inFront = true;
        c.x = v.viewport[0] + (x / w + 1) * 0.5 * v.viewport[2];
        c.y = v.viewport[1] + (y / w + 1) * 0.5 * v.viewport[3];
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) c.inFront = false;
    }
    return c;
}

bool writesNothing(const SieveView& v, const Corner& a, const Corner& b, const Corner& c) {
    if (a.outside & b.outside & c.outside) return true;
    // Behind the eye the projection turns over; only the boundary tests above are sure there.
    if (!(a.inFront && b.inFront && c.inFront)) return false;
    const double e1x = b.x - a.x, e1y = b.y - a.y, e2x = c.x - a.x, e2y = c.y - a.y;
    const double twiceArea = e1x * e2y - e2x * e1y;
    const double areaMargin = 0.01 * (std::fabs(e1x) + std::fabs(e1y) + std::fabs(e2x) + std::fabs(e2y)) + 1e-3;
    if (std::fabs(twiceArea) > areaMargin) {
        // Window y runs upwards, so a positive area winds counter-clockwise.
        const bool front = (twiceArea > 0) == v.frontIsCounterClockwise;
        if (front ? v.cullsFront : v.cullsBack) return true;
    }
    return noPixelCentreBetween(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x})) ||
           noPixelCentreBetween(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}));
}

// The transform to clip space from the projection matrix as it stands now and the view's modelview.
void readClipMatrix(SieveView& v) {
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += double(projection[k * 4 + row]) * v.eye[column * 4 + k];
            v.clip[column * 4 + row] = sum;
        }
}

}  // namespace

SievePass currentSievePass() {
    SievePass pass;
    SieveView& v = pass.base;
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    pass.modelviewIsIdentity = true;
    for (int k = 0; k < 16; ++k) {
        v.eye[k] = modelview[k];
        pass.modelviewIsIdentity = pass.modelviewIsIdentity && modelview[k] == (k % 5 == 0 ? 1.0f : 0.0f);
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int k = 0; k < 4; ++k) v.viewport[k] = viewport[k];
    GLint mode = GL_BACK;
    glGetIntegerv(GL_CULL_FACE_MODE, &mode);
    pass.cullsFrontWhenOn = mode == GL_FRONT || mode == GL_FRONT_AND_BACK;
    pass.cullsBackWhenOn = mode == GL_BACK || mode == GL_FRONT_AND_BACK;
    GLint frontFace = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    v.frontIsCounterClockwise = frontFace == GL_CCW;
    v.clipPlaneOn = glIsEnabled(GL_CLIP_PLANE0);
    return pass;
}

SieveView sieveViewInPass(const SievePass& pass, bool cullingOn, const double plane[4]) {
    if (!pass.modelviewIsIdentity) return currentSieveView();
    SieveView v = pass.base;
    readClipMatrix(v);
    v.cullsFront = cullingOn && pass.cullsFrontWhenOn;
    v.cullsBack = cullingOn && pass.cullsBackWhenOn;
    // With the modelview the identity, the plane in eye space is the plane as given.
    if (v.clipPlaneOn)
        for (int k = 0; k < 4; ++k) v.plane[k] = plane[k];
    return v;
}

SieveView currentSieveView() {
    SievePass pass = currentSievePass();
    SieveView& v = pass.base;
    readClipMatrix(v);
    if (glIsEnabled(GL_CULL_FACE)) {
        v.cullsFront = pass.cullsFrontWhenOn;
        v.cullsBack = pass.cullsBackWhenOn;
    }
    if (v.clipPlaneOn) glGetClipPlane(GL_CLIP_PLANE0, v.plane);
    return v;
}

int sieveTriangles(const SieveView& view, const float* positions, const std::uint32_t* corners, int cornerCount,
                   std::vector<std::uint32_t>& kept) {
    const int triangles = cornerCount / 3;
    if (triangles <= 0) return 0;
    // The corners a draw uses lie close together, so each is placed once in a window over their span.
    std::uint32_t lowest = corners[0], highest = corners[0];
    for (int i = 1; i < triangles * 3; ++i) lowest = std::min(lowest, corners[i]), highest = std::max(highest, corners[i]);
    static std::vector<Corner> placed;
    placed.resize(std::size_t(highest - lowest) + 1);
    static std::vector<bool> used;
    used.assign(placed.size(), false);
    for (int i = 0; i < triangles * 3; ++i) used[corners[i] - lowest] = true;
    for (std::size_t k = 0; k < placed.size(); ++k)
        if (used[k]) placed[k] = placeCorner(view, positions + (lowest + k) * 3);

    int keptTriangles = 0;
    for (int t = 0; t < triangles; ++t) {
        const std::uint32_t* c = corners + 3 * t;
        if (writesNothing(view, placed[c[0] - lowest], placed[c[1] - lowest], placed[c[2] - lowest])) continue;
        kept.insert(kept.end(), c, c + 3);
        ++keptTriangles;
    }
    return keptTriangles;
}
