// Vector3: component arithmetic, cross product and the cached length.
#include "physics/vector3.h"

#include <cmath>

// Computes component-wise results as new vectors, while set, normalize and rescaleToCachedLength
// change the vector in place. The new vectors start with cachedLength 0 and do not inherit the
// operand's.
Vector3& Vector3::set(float nx, float ny, float nz) {
    x = nx;
    y = ny;
    z = nz;
    return *this;
}

Vector3 Vector3::subtract(Vector3 o) const { return Vector3(x - o.x, y - o.y, z - o.z); }
Vector3 Vector3::add(Vector3 o) const { return Vector3(x + o.x, y + o.y, z + o.z); }
Vector3 Vector3::scale(float s) const { return Vector3(s * x, s * y, s * z); }

Vector3 Vector3::cross(Vector3 o) const {
    return Vector3(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
}

float Vector3::dot(Vector3 o) const { return x * o.x + y * o.y + z * o.z; }
float Vector3::length() const { return std::sqrt(x * x + y * y + z * z); }

float Vector3::storeLength() {
    cachedLength = length();
    return cachedLength;
}

bool Vector3::normalize() {
    storeLength();
    // Leaving before the divisions keeps a zero vector from turning into NaN; cachedLength is then
    // 0.
    if (cachedLength == 0.0f) return false;
    x /= cachedLength;
    y /= cachedLength;
    z /= cachedLength;
    return true;
}

// Undoes normalize while cachedLength still holds the old length: (3, 0, 4) became (0.6, 0, 0.8)
// with 5 stored, and multiplying by 5 restores it.
bool Vector3::rescaleToCachedLength() {
    x *= cachedLength;
    y *= cachedLength;
    z *= cachedLength;
    return true;
}

Vector3 Vector3::multiplyComponents(Vector3 o) const { return Vector3(x * o.x, y * o.y, z * o.z); }
Vector3 Vector3::divideComponents(Vector3 o) const { return Vector3(x / o.x, y / o.y, z / o.z); }
Vector3 Vector3::negate() const { return Vector3(-x, -y, -z); }

Vector3* zeroVector(Vector3* v) {
    v->x = v->y = v->z = 0;
    return v;
}
