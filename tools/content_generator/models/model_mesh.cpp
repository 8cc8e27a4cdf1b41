// Model meshes: vector helpers and the box, tube, spheroid and card primitives.
#include "models/model_mesh.h"

#include <cmath>
#include <utility>

namespace {
// Builds triangle meshes by appending positions, texture coordinates and faces to the MeshObject
// passed in, which is the only state the functions share. Shape functions work out their corners,
// store them through addVertex and addTexVertex, and join the returned indices into faces. Boxes
// go through quads, and quads, tubes and spheroids end in addFaceAway, which picks the winding
// from a point inside the shape. Cards bypass that step and keep the winding they are given.
// Indices stay valid because building only ever appends.
constexpr float degree = 3.14159265f / 180.0f;
}

float dot(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 cross(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float length(P3 a) { return std::sqrt(dot(a, a)); }
// A zero vector gives +z instead of dividing by zero, so a tube whose two ends coincide still gets
// a usable axis.
P3 normalise(P3 a) {
    const float l = length(a);
    return l > 0.0f ? a * (1.0f / l) : P3{0, 0, 1};
}

// A positive angle turns +x towards +y: (1, 0, 0) turned by 90 degrees becomes about (0, 1, 0).
P3 turnZ(P3 p, float degrees) {
    const float c = std::cos(degrees * degree), s = std::sin(degrees * degree);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// The axis must already have unit length, because it is not normalised here and any other length
// would distort the result. About +z this agrees with turnZ.
P3 turnAbout(P3 p, P3 axis, float degrees) {
    // Rodrigues' rotation.
    const float c = std::cos(degrees * degree), s = std::sin(degrees * degree);
    return p * c + cross(axis, p) * s + axis * (dot(axis, p) * (1.0f - c));
}

// Returns the zero-based index of the new entry. Equal positions are not merged, so callers decide
// which faces share a vertex by reusing the index.
int addVertex(MeshObject& object, P3 p) {
    object.vertices.push_back({p.x, p.y, p.z});
    return static_cast<int>(object.vertices.size()) - 1;
}

int addTexVertex(MeshObject& object, float u, float v) {
    object.texVertices.push_back({u, v});
    return static_cast<int>(object.texVertices.size()) - 1;
}

namespace {
P3 point(const MeshObject& object, int i) {
    const MeshPoint& p = object.vertices[i];
    return {p.x, p.y, p.z};
}
}  // namespace

// The sign of the dot product tells on which side of the triangle's plane the inside point lies.
// For (0,0,0), (1,0,0), (0,1,0) the normal is +z; with inside at (0,0,1) the product is -1, so b
// and c change places and the face looks towards -z. The inside point must lie off the plane: at
// zero the given order is kept.
void addFaceAway(MeshObject& object, int a, int b, int c, int ta, int tb, int tc, int smoothing, P3 inside) {
    const P3 pa = point(object, a), pb = point(object, b), pc = point(object, c);
    const P3 n = cross(pb - pa, pc - pa);
    const P3 centroid = (pa + pb + pc) * (1.0f / 3.0f);
    if (dot(n, centroid - inside) < 0.0f) {
        std::swap(b, c);
        // The texture indices swap along with the corners, so each corner keeps its own picture
        // point.
        std::swap(tb, tc);
    }
    object.faces.push_back({a, b, c, ta, tb, tc, smoothing});
}

// The corners must run in order round the edge. Each call adds four vertices of its own, so
// neighbouring quads share none.
void addQuadAway(MeshObject& object, P3 a, P3 b, P3 c, P3 d, UvRect uv, P3 inside, int smoothing) {
    // The game mirrors every model when it exchanges y and z, which would show a picture mapped
    // counter-clockwise (seen from outside) in mirror writing; such quads get u reversed, so
    // lettering and other handed details read right in the game.
    if (dot(cross(b - a, c - a), (a + c) * 0.5f - inside) > 0.0f) std::swap(uv.u0, uv.u1);
    const int ia = addVertex(object, a), ib = addVertex(object, b), ic = addVertex(object, c),
              id = addVertex(object, d);
    const int ta = addTexVertex(object, uv.u0, uv.v0), tb = addTexVertex(object, uv.u1, uv.v0),
              tc = addTexVertex(object, uv.u1, uv.v1), td = addTexVertex(object, uv.u0, uv.v1);
    // The quad is split along the diagonal a-c and each half is wound separately, so for a bent
    // quad the inside point has to lie behind both halves.
    addFaceAway(object, ia, ib, ic, ta, tb, tc, smoothing, inside);
    addFaceAway(object, ia, ic, id, ta, tc, td, smoothing, inside);
}

// With no inside point, the order of the corners alone decides which way both triangles face, and
// u is never reversed.
void addCard(MeshObject& object, P3 a, P3 b, P3 c, P3 d, UvRect uv) {
    const int ia = addVertex(object, a), ib = addVertex(object, b), ic = addVertex(object, c),
              id = addVertex(object, d);
    const int ta = addTexVertex(object, uv.u0, uv.v0), tb = addTexVertex(object, uv.u1, uv.v0),
              tc = addTexVertex(object, uv.u1, uv.v1), td = addTexVertex(object, uv.u0, uv.v1);
    object.faces.push_back({ia, ib, ic, ta, tb, tc, 0});
    object.faces.push_back({ia, ic, id, ta, tc, td, 0});
}

// The half vectors need not be perpendicular or follow the axes, which allows raked panels. Their
// handedness does not matter either, since each face is wound away from the centre.
void addBox(MeshObject& object, P3 centre, P3 halfX, P3 halfY, P3 halfZ, UvRect sideUv, UvRect topUv) {
    auto corner = [&](float sx, float sy, float sz) { return centre + halfX * sx + halfY * sy + halfZ * sz; };
    // Each face: its four corners in order round the edge, with u along the first edge.
    addQuadAway(object, corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), sideUv, centre);
    addQuadAway(object, corner(1, 1, -1), corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), sideUv, centre);
    addQuadAway(object, corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), sideUv, centre);
    addQuadAway(object, corner(-1, 1, -1), corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), sideUv, centre);
    // Only the face on the +halfZ side takes topUv; the opposite one uses sideUv.
    addQuadAway(object, corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), topUv, centre);
    addQuadAway(object, corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), corner(-1, -1, -1), sideUv, centre);
}

// Corners (0,0,0) and (4,2,6) give centre (2,1,3) and half sizes (2,1,3). Low must be below high
// in z, or topUv lands on the lower face.
void addBlock(MeshObject& object, P3 low, P3 high, UvRect sideUv, UvRect topUv) {
    const P3 centre = (low + high) * 0.5f;
    const P3 half = (high - low) * 0.5f;
    addBox(object, centre, {half.x, 0, 0}, {0, half.y, 0}, {0, 0, half.z}, sideUv, topUv);
}

// Needs at least three sides. The side faces share two rings of vertices, while caps are added
// only when capUv is given.
void addTube(MeshObject& object, P3 bottom, P3 top, float bottomRadius, float topRadius, int sides, UvRect sideUv,
             const UvRect* capUv, int smoothing, float startDegrees) {
    const P3 axis = normalise(top - bottom);
    // Two directions across the axis.
    P3 across = std::fabs(axis.z) < 0.9f ? P3{0, 0, 1} : P3{1, 0, 0};
    // The helper direction switches to x for a nearly vertical axis, as a cross product with a
    // parallel z would vanish. For an axis of +z, side1 is +y and side2 is -x, so angle 0 lies at
    // +y.
    const P3 side1 = normalise(cross(axis, across));
    const P3 side2 = cross(axis, side1);
    auto ring = [&](P3 centre, float radius, int i) {
        const float a = (startDegrees + 360.0f * i / sides) * degree;
        return centre + side1 * (std::cos(a) * radius) + side2 * (std::sin(a) * radius);
    };
    const int firstBottom = static_cast<int>(object.vertices.size());
    for (int i = 0; i < sides; ++i) addVertex(object, ring(bottom, bottomRadius, i));
    const int firstTop = static_cast<int>(object.vertices.size());
    for (int i = 0; i < sides; ++i) addVertex(object, ring(top, topRadius, i));
    const P3 middle = (bottom + top) * 0.5f;
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        // Texture vertices are made per side, not shared like the ring: with 8 sides the last one
        // runs from 7/8 to the full width while its vertex index wraps to 0.
        const float u0 = sideUv.u0 + (sideUv.u1 - sideUv.u0) * i / sides;
        const float u1 = sideUv.u0 + (sideUv.u1 - sideUv.u0) * (i + 1) / sides;
        const int t0 = addTexVertex(object, u0, sideUv.v0), t1 = addTexVertex(object, u1, sideUv.v0);
        const int t2 = addTexVertex(object, u1, sideUv.v1), t3 = addTexVertex(object, u0, sideUv.v1);
        addFaceAway(object, firstBottom + i, firstBottom + j, firstTop + j, t0, t1, t2, smoothing, middle);
        addFaceAway(object, firstBottom + i, firstTop + j, firstTop + i, t0, t2, t3, smoothing, middle);
    }
    if (capUv) {
        const float cu = (capUv->u0 + capUv->u1) * 0.5f, cv = (capUv->v0 + capUv->v1) * 0.5f;
        const float hu = (capUv->u1 - capUv->u0) * 0.5f, hv = (capUv->v1 - capUv->v0) * 0.5f;
        for (int end = 0; end < 2; ++end) {
            const P3 centre = end == 0 ? bottom : top;
            const float radius = end == 0 ? bottomRadius : topRadius;
            // A radius of zero makes a pointed end, which has no disc to close.
            if (radius <= 0.0f) continue;
            const int c = addVertex(object, centre);
            const int tcentre = addTexVertex(object, cu, cv);
            const int first = static_cast<int>(object.vertices.size());
            // The cap gets its own ring and smoothing 0, separate from the side faces. Its picture
            // is a circle inscribed in the capUv rectangle.
            for (int i = 0; i < sides; ++i) addVertex(object, ring(centre, radius, i));
            for (int i = 0; i < sides; ++i) {
                const int j = (i + 1) % sides;
                const float ai = 6.2831853f * i / sides, aj = 6.2831853f * j / sides;
                const int ti = addTexVertex(object, cu + hu * std::cos(ai), cv + hv * std::sin(ai));
                const int tj = addTexVertex(object, cu + hu * std::cos(aj), cv + hv * std::sin(aj));
                addFaceAway(object, c, first + i, first + j, tcentre, ti, tj, 0, middle);
            }
        }
    }
}

// Needs at least two rings and three segments. The optional radiusAt receives the unit direction
// from the centre and scales the radii there; without it the factor is 1. Vertices number 2 +
// (rings - 1) * segments, so 5 rings of 8 segments give 34.
void addSpheroid(MeshObject& object, P3 centre, P3 radii, int rings, int segments, UvRect uv, int smoothing,
                 const std::function<float(P3)>& radiusAt) {
    // Vertex rows from the bottom pole to the top pole; each row but the poles has `segments`
    // vertices.
    auto position = [&](int ring, int segment) {
        const float polar = 3.14159265f * ring / rings;  // 0 at the bottom
        const float azimuth = 6.2831853f * segment / segments;
        const P3 direction{std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth),
                           -std::cos(polar)};
        const float k = radiusAt ? radiusAt(direction) : 1.0f;
        return centre + P3{direction.x * radii.x * k, direction.y * radii.y * k, direction.z * radii.z * k};
    };
    const int bottomPole = addVertex(object, position(0, 0));
    std::vector<int> rowStart(rings + 1, 0);
    for (int r = 1; r < rings; ++r) {
        rowStart[r] = static_cast<int>(object.vertices.size());
        for (int s = 0; s < segments; ++s) addVertex(object, position(r, s));
    }
    const int topPole = addVertex(object, position(rings, 0));
    // Rows 0 and rings collapse to the single pole vertices, and the modulo joins the last segment
    // to the first.
    auto vertexAt = [&](int r, int s) {
        if (r == 0) return bottomPole;
        if (r == rings) return topPole;
        return rowStart[r] + s % segments;
    };
    // The segment is not wrapped here, so u reaches the right edge at the seam instead of jumping
    // back to the left.
    auto texAt = [&](int r, int s) {
        return addTexVertex(object, uv.u0 + (uv.u1 - uv.u0) * s / segments, uv.v0 + (uv.v1 - uv.v0) * r / rings);
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int a = vertexAt(r, s), b = vertexAt(r, s + 1), c = vertexAt(r + 1, s + 1), d = vertexAt(r + 1, s);
            const int ta = texAt(r, s), tb = texAt(r, s + 1), tc = texAt(r + 1, s + 1), td = texAt(r + 1, s);
            // At the bottom a and b are the same pole, and at the top c and d are, so the triangle
            // without area is left out in each case.
            if (r > 0) addFaceAway(object, a, b, c, ta, tb, tc, smoothing, centre);
            if (r < rings - 1) addFaceAway(object, a, c, d, ta, tc, td, smoothing, centre);
        }
}

// Only positions change; the winding is not worked out again, so a mirroring f would leave the
// faces pointing inwards.
void reshape(MeshObject& object, const std::function<P3(P3)>& f) {
    for (MeshPoint& p : object.vertices) {
        const P3 q = f({p.x, p.y, p.z});
        p = {q.x, q.y, q.z};
    }
}

// Both bases are taken before the inserts, since the part's indices count from its own zero: with
// 8 vertices already present, its vertex 2 becomes 10. The part must be a different object, as the
// inserts read from it while object grows.
void appendObject(MeshObject& object, const MeshObject& part) {
    const int vertexBase = static_cast<int>(object.vertices.size());
    const int texBase = static_cast<int>(object.texVertices.size());
    object.vertices.insert(object.vertices.end(), part.vertices.begin(), part.vertices.end());
    object.texVertices.insert(object.texVertices.end(), part.texVertices.begin(), part.texVertices.end());
    for (MeshFace face : part.faces) {
        face.a += vertexBase;
        face.b += vertexBase;
        face.c += vertexBase;
        face.ta += texBase;
        face.tb += texBase;
        face.tc += texBase;
        object.faces.push_back(face);
    }
}
