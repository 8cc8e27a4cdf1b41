// Model meshes: small vector maths and the primitives the generated models are built from.
// Every primitive is wound counter-clockwise seen from outside, as the exporter writes solids.
#pragma once

#include <functional>

#include "models/ase_writer.h"
#include "toolkit/brushes.h"

struct P3 {
    float x, y, z;
};
inline P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline P3 operator*(P3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float dot(P3 a, P3 b);
P3 cross(P3 a, P3 b);
float length(P3 a);
P3 normalise(P3 a);
// Turns p about the z axis (the file's up axis) by the angle in degrees.
P3 turnZ(P3 p, float degrees);
// Turns p about a unit axis through the origin by the angle in degrees.
P3 turnAbout(P3 p, P3 axis, float degrees);

int addVertex(MeshObject& object, P3 p);
int addTexVertex(MeshObject& object, float u, float v);
// A triangle of existing vertices, flipped if needed so that its normal points away from inside.
void addFaceAway(MeshObject& object, int a, int b, int c, int ta, int tb, int tc, int smoothing, P3 inside);
// A quad a-b-c-d (in order round its edge) textured with the rectangle: a at (u0, v0), b at
// (u1, v0), c at (u1, v1), d at (u0, v1); wound away from inside.
void addQuadAway(MeshObject& object, P3 a, P3 b, P3 c, P3 d, UvRect uv, P3 inside, int smoothing = 0);
// A quad wound as given (for flat cards that are seen from both sides).
void addCard(MeshObject& object, P3 a, P3 b, P3 c, P3 d, UvRect uv);

// A box from its centre and three half-edge vectors; the face towards +axisZ gets topUv, every
// other face sideUv.
void addBox(MeshObject& object, P3 centre, P3 halfX, P3 halfY, P3 halfZ, UvRect sideUv, UvRect topUv);
// An axis-aligned box between two corners.
void addBlock(MeshObject& object, P3 low, P3 high, UvRect sideUv, UvRect topUv);
// A tapered tube with `sides` faces round it from the centre of its bottom to the centre of its
// top; u runs round it, v from bottom to top. Caps are added where capUv is given.
void addTube(MeshObject& object, P3 bottom, P3 top, float bottomRadius, float topRadius, int sides, UvRect sideUv,
             const UvRect* capUv, int smoothing, float startDegrees = 0.0f);
// A closed spheroid of rings x segments; radiusAt may reshape it by scaling the radius in a
// direction (rocks). u runs round it, v from bottom to top.
void addSpheroid(MeshObject& object, P3 centre, P3 radii, int rings, int segments, UvRect uv, int smoothing,
                 const std::function<float(P3)>& radiusAt = nullptr);

// Sets every point of the object to f(point); used to bend or lean finished parts.
void reshape(MeshObject& object, const std::function<P3(P3)>& f);
// Appends every vertex and face of part to object.
void appendObject(MeshObject& object, const MeshObject& part);
