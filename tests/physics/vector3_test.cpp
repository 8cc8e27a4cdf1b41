// Tests for Vector3: cross product order, normalising and the cached length.
#include "physics/vector3.h"

#include <gtest/gtest.h>

namespace {

// Pins down the sign of the cross product for each operand order, and how normalize and
// rescaleToCachedLength work as a pair through the stored length.
TEST(Vector3Test, CrossProductIsRightHandedAndOrdered) {
    const Vector3 xAxis(1, 0, 0), yAxis(0, 1, 0);
    const Vector3 forward = xAxis.cross(yAxis);
    const Vector3 backward = yAxis.cross(xAxis);
    EXPECT_FLOAT_EQ(forward.z, 1);
    EXPECT_FLOAT_EQ(backward.z, -1);
    EXPECT_FLOAT_EQ(forward.x, 0);
    EXPECT_FLOAT_EQ(forward.y, 0);
}

TEST(Vector3Test, NormalizeThenRescaleRestores) {
    Vector3 v(3, 4, 0);
    EXPECT_TRUE(v.normalize());
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    // normalize stores the old length, sqrt(9 + 16) = 5, and rescaling multiplies 0.6 and 0.8 by
    // it.
    EXPECT_FLOAT_EQ(v.cachedLength, 5);
    v.rescaleToCachedLength();
    EXPECT_FLOAT_EQ(v.x, 3);
    EXPECT_FLOAT_EQ(v.y, 4);
}

TEST(Vector3Test, ZeroVectorIsNotNormalised) {
    Vector3 v(0, 0, 0);
    // A zero length cannot be divided by, so the call reports false and leaves the components
    // alone.
    EXPECT_FALSE(v.normalize());
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.z, 0);
}

}  // namespace
