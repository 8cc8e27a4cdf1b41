// View frustum: planes from the clip matrix's rows, and the sphere and box tests against them.
#include "models/view_frustum.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// A generous allowance against rounding in the planes and in the drivers' own transforms.
constexpr double marginUnits = 0.5;
constexpr double marginShare = 0.001;

}  // namespace

ViewFrustum currentViewFrustum() {
    float m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    return frustumOfMatrix(m);
}

ViewFrustum frustumOfMatrix(const float m[16]) {
    // Row i of the column-major matrix; a point is inside when -w <= x, y, z <= w in clip space.
    auto row = [&](int i, int k) { return double(m[k * 4 + i]); };
    ViewFrustum f;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            double* p = f.planes[axis * 2 + side];
            const double sign = side == 0 ? 1 : -1;
            for (int k = 0; k < 4; ++k) p[k] = row(3, k) + sign * row(axis, k);
            const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (length > 0)
                for (double& c : f.planes[axis * 2 + side]) c /= length;
        }
    return f;
}

bool sphereInFrustum(const ViewFrustum& f, float x, float y, float z, float radius) {
    const double reach = radius * (1 + marginShare) + marginUnits;
    for (const auto& p : f.planes)
        if (p[0] * x + p[1] * y + p[2] * z + p[3] < -reach) return false;
    return true;
}

bool boxInFrustum(const ViewFrustum& f, const float lowest[3], const float highest[3]) {
    for (const auto& p : f.planes) {
        // The corner furthest along the plane's normal; if even it is outside, all are.
        double distance = p[3];
        double extent = 0;
        for (int k = 0; k < 3; ++k) {
            distance += p[k] * (p[k] >= 0 ? highest[k] : lowest[k]);
            extent += std::fabs(double(highest[k]) - lowest[k]);
        }
        if (distance < -(marginUnits + marginShare * extent)) return false;
    }
    return true;
}
