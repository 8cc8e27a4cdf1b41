// View frustum: planes from the clip matrix's rows, and the sphere and box tests against them.
#include "models/view_frustum.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// A generous allowance against rounding in the planes and in the drivers' own transforms.
constexpr double marginUnits = 0.5;
constexpr double marginShare = 0.001;

}  // namespace

ViewFrustum currentViewFrustum() {
    float m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    ViewFrustum f = frustumOfMatrix(m);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int k = 0; k < 4; ++k) f.viewport[k] = viewport[k];
    return f;
}

ViewFrustum frustumOfMatrix(const float m[16]) {
    // Row i of the column-major matrix; a point is inside when -w <= x, y, z <= w in clip space.
    auto row = [&](int i, int k) { return double(m[k * 4 + i]); };
    ViewFrustum f;
    for (int k = 0; k < 16; ++k) f.clip[k] = m[k];
    for (double& v : f.viewport) v = 0;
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

bool noPixelCentreBetween(double low, double high) {
    constexpr double pixelMargin = 1.0 / 16;
    return std::floor(high + pixelMargin - 0.5) < std::ceil(low - pixelMargin - 0.5);
}

bool sphereCoversNoPixel(const ViewFrustum& f, float x, float y, float z, float radius) {
    if (f.viewport[2] <= 0 || f.viewport[3] <= 0) return false;
    // Each clip coordinate is linear in the point, so over the sphere it stays within the centre's
    // value plus or minus the radius times the length of the matrix row.
    double low[4], high[4];
    for (int row = 0; row < 4; ++row) {
        const double* m = f.clip;
        const double centre = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
        const double spread = double(radius) * std::sqrt(m[row] * m[row] + m[4 + row] * m[4 + row] + m[8 + row] * m[8 + row]);
        low[row] = centre - spread;
        high[row] = centre + spread;
    }
    if (!(low[3] > 0)) return false;
    // With w positive throughout, x / w lies between the extreme ratios of the ranges' ends.
    for (int axis = 0; axis < 2; ++axis) {
        const double ratios[4] = {low[axis] / low[3], low[axis] / high[3], high[axis] / low[3], high[axis] / high[3]};
        double least = ratios[0], most = ratios[0];
        for (double r : ratios) least = std::min(least, r), most = std::max(most, r);
        const double origin = f.viewport[axis], size = f.viewport[axis + 2];
        const double first = origin + (least + 1) * 0.5 * size, last = origin + (most + 1) * 0.5 * size;
        if (!std::isfinite(first) || !std::isfinite(last)) return false;
        // No centre between first and last: the outline falls between two rows or columns.
        if (noPixelCentreBetween(first, last)) return true;
    }
    return false;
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
