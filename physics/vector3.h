// Vector3: the single-precision vector of every position, orientation and geometric record.
#pragma once

struct Vector3 {
    float x, y, z;
    // Written only by storeLength and normalize; the default constructor leaves it alone.
    float cachedLength;

    Vector3() : x(0), y(0), z(0) {}
    Vector3(float x, float y, float z) : x(x), y(y), z(z), cachedLength(0) {}

    Vector3& set(float nx, float ny, float nz);
    Vector3 subtract(Vector3 o) const;
    Vector3 add(Vector3 o) const;
    Vector3 scale(float s) const;
    Vector3 cross(Vector3 o) const;
    float dot(Vector3 o) const;
    float length() const;
    float storeLength();
    // Divides by the length; a zero vector is left unchanged and false is returned.
    bool normalize();
    bool rescaleToCachedLength();
    Vector3 multiplyComponents(Vector3 o) const;
    Vector3 divideComponents(Vector3 o) const;
    Vector3 negate() const;
};

// Sets the three components of *v to zero and returns v.
Vector3* zeroVector(Vector3* v);
