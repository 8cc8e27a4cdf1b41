// Frame floors: the recorder that turns each draw into world-space triangles, the on-screen test
// by triangle numbers, and the grouped redraw.
#include "frame_floors.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>

#include "models/draw_record.h"
#include "platform/gl_extensions.h"

namespace {

// Row-major 4 x 4 matrices in double, v' = A v.
struct Matrix {
    double a[4][4];
};

// OpenGL stores matrices column by column, so element (row, col) sits at m[col * 4 + row]: a
// translation in m[12], m[13], m[14] lands in the last column of rows 0 to 2.
Matrix fromGl(const float m[16]) {
    Matrix r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.a[row][col] = m[col * 4 + row];
    return r;
}

// The product applies y first and then x, so the order of the arguments matters to callers. r
// starts zeroed because the loop only adds to it.
Matrix multiply(const Matrix& x, const Matrix& y) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r.a[i][j] += x.a[i][k] * y.a[k][j];
    return r;
}

// Gauss-Jordan with partial pivoting; the matrices here (projections, rigid placements, the
// mirror) are all well conditioned.
Matrix inverse(Matrix m) {
    // r starts as the identity and gets every row operation that m gets; once m has been reduced
    // to the identity, r holds the inverse.
    Matrix r{};
    for (int i = 0; i < 4; ++i) r.a[i][i] = 1;
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::abs(m.a[row][col]) > std::abs(m.a[pivot][col])) pivot = row;
        std::swap(m.a[col], m.a[pivot]);
        std::swap(r.a[col], r.a[pivot]);
        // The pivot is copied first, because the division below turns m.a[col][col] itself into 1
        // while the rest of the row still has to be divided by the old value.
        const double d = m.a[col][col];
        for (int k = 0; k < 4; ++k) m.a[col][k] /= d, r.a[col][k] /= d;
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            // Copied for the same reason as the pivot: the subtraction clears m.a[row][col] at k
            // == col, and later columns still need the factor.
            const double f = m.a[row][col];
            for (int k = 0; k < 4; ++k) m.a[row][k] -= f * m.a[col][k], r.a[row][k] -= f * r.a[col][k];
        }
    }
    return r;
}

// What recordDraw needs between beginCapture and endCapture. The frame belongs to the caller; only
// its address is kept here.
struct Capture {
    CapturedFrame* frame = nullptr;
    Matrix cameraInverse{};
} capture;

void selectUnit(GLenum unit) {
    if (activeTextureARB) activeTextureARB(unit);
}

// Reads the state back from OpenGL at the moment of the draw, so it holds whatever the drawer set.
// Apart from the active texture unit, which is switched and put back, nothing is changed.
DrawState currentState(const Matrix& toWorldInverse) {
    DrawState s;
    GLint name = 0, activeUnit = GL_TEXTURE0_ARB;
    // The drawer may be between its own unit switches; it finds its unit as it left it.
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &activeUnit);
    selectUnit(GL_TEXTURE1_ARB);
    const bool unit1 = glIsEnabled(GL_TEXTURE_2D);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    // A texture can stay bound while unit 1 is disabled; recording 0 then keeps such a leftover
    // name from splitting otherwise equal states into two batches.
    s.texture1 = unit1 ? unsigned(name) : 0;
    selectUnit(GL_TEXTURE0_ARB);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    s.texture0 = unsigned(name);
    // The unit goes back before control returns to the drawer, whose next texture call would
    // otherwise hit the wrong unit.
    selectUnit(GLenum(activeUnit));
    s.lighting = glIsEnabled(GL_LIGHTING);
    s.cullFace = glIsEnabled(GL_CULL_FACE);
    s.clipPlane = glIsEnabled(GL_CLIP_PLANE0);
    s.blend = glIsEnabled(GL_BLEND);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    glGetIntegerv(GL_BLEND_SRC, &s.blendSource);
    glGetIntegerv(GL_BLEND_DST, &s.blendDestination);
    // The plane acts on the submitted coordinates; in world space it is plane * toWorld^-1.
    double local[4];
    glGetClipPlane(GL_CLIP_PLANE0, local);
    for (int j = 0; j < 4; ++j) {
        s.plane[j] = 0;
        // A plane is a row vector, so it is multiplied from the left: component j sums local[i]
        // times column j of the inverse.
        for (int i = 0; i < 4; ++i) s.plane[j] += local[i] * toWorldInverse.a[i][j];
    }
    return s;
}

// The vertex numbers of the triangles a draw makes, in order.
void triangleCorners(const DrawnVertices& d, std::vector<int>& corners) {
    // The vector is reused from draw to draw, so the last draw's corners go first. A mode other
    // than the three below leaves it empty, and recordDraw then records no draw.
    corners.clear();
    auto at = [&](int i) { return d.indices ? int(d.indices[i]) : i; };
    if (d.mode == GL_TRIANGLES) {
        for (int i = 0; i + 2 < d.count; i += 3) corners.insert(corners.end(), {at(i), at(i + 1), at(i + 2)});
    } else if (d.mode == GL_QUADS) {
        // Each quad is split along the diagonal from its first corner: 0 1 2 3 becomes 0 1 2 and 0
        // 2 3, both wound as the quad was. Corners left over after the last whole quad are
        // dropped.
        for (int i = 0; i + 3 < d.count; i += 4)
            corners.insert(corners.end(), {at(i), at(i + 1), at(i + 2), at(i), at(i + 2), at(i + 3)});
    } else if (d.mode == GL_TRIANGLE_STRIP) {
        for (int i = 0; i + 2 < d.count; ++i) {
            // Every second triangle of a strip is wound the other way, so its first two corners
            // are swapped to keep the facing that culling relies on. Five vertices give 0 1 2,
            // then 2 1 3, then 2 3 4.
            if (i % 2 == 0)
                corners.insert(corners.end(), {at(i), at(i + 1), at(i + 2)});
            else
                corners.insert(corners.end(), {at(i + 1), at(i), at(i + 2)});
        }
    }
}

// Called through drawRecorder for a draw while a capture runs; capture.frame must be set by then.
// It appends the draw's triangles to the frame as separate corners, so every triangle owns three
// vertices.
void recordDraw(const DrawnVertices& d) {
    CapturedFrame& frame = *capture.frame;
    float current[16];
    glGetFloatv(GL_PROJECTION_MATRIX, current);
    // The projection matrix holds camera * placement, so multiplying by the camera's inverse from
    // the left leaves the placement alone. A draw made with the bare camera gives the identity, up
    // to rounding.
    const Matrix toWorld = multiply(capture.cameraInverse, fromGl(current));
    CapturedDraw draw;
    draw.state = currentState(inverse(toWorld));
    // Taken before any corner is added; the count further down is the difference from this number.
    draw.firstTriangle = frame.triangleCount();
    static std::vector<int> corners;
    triangleCorners(d, corners);
    for (int v : corners) {
        FloorVertex out{};
        const float* p = d.positions + 3 * v;
        for (int row = 0; row < 3; ++row) {
            const auto& r = toWorld.a[row];
            const double w = toWorld.a[3][0] * p[0] + toWorld.a[3][1] * p[1] + toWorld.a[3][2] * p[2] + toWorld.a[3][3];
            out.position[row] = float((r[0] * p[0] + r[1] * p[1] + r[2] * p[2] + r[3]) / w);
        }
        // Normals are copied as submitted, not turned by toWorld. The placement sits in the
        // projection matrix, which fixed-function lighting does not apply to normals, so turning
        // them here would change the shading. Arrays the draw lacks leave zeros from the
        // initialiser.
        if (d.normals) std::memcpy(out.normal, d.normals + 3 * v, sizeof out.normal);
        if (d.texCoords0) std::memcpy(out.texCoord0, d.texCoords0 + 2 * v, sizeof out.texCoord0);
        if (d.texCoords1) std::memcpy(out.texCoord1, d.texCoords1 + 2 * v, sizeof out.texCoord1);
        frame.vertices.push_back(out);
    }
    draw.triangleCount = frame.triangleCount() - draw.firstTriangle;
    if (draw.triangleCount > 0) frame.draws.push_back(draw);
}

// The arrays at vertices: an address in the benchmark's memory when no buffer is given, else an
// offset into the buffer object.
void pointArraysAt(const FloorVertex* vertices, unsigned vertexBuffer = 0, unsigned indexBuffer = 0) {
    // The buffers are bound before the pointer calls, because each of those remembers the array
    // buffer bound at that moment. Binding 0 makes the pointers plain addresses again.
    if (bindBuffer) {
        bindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        bindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    }
    const GLsizei stride = sizeof(FloorVertex);
    const char* base = reinterpret_cast<const char*>(vertices);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(FloorVertex, position));
    glNormalPointer(GL_FLOAT, stride, base + offsetof(FloorVertex, normal));
    clientActiveTextureARB(GL_TEXTURE1_ARB);
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(FloorVertex, texCoord1));
    clientActiveTextureARB(GL_TEXTURE0_ARB);
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(FloorVertex, texCoord0));
}

// Expects an identity modelview matrix, as loadCamera leaves it: glClipPlane transforms the plane
// by the current modelview, and s.plane is already in world space. Unit 0 is the active one
// afterwards.
void applyState(const DrawState& s) {
    selectUnit(GL_TEXTURE1_ARB);
    if (s.texture1) {
        glBindTexture(GL_TEXTURE_2D, s.texture1);
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    selectUnit(GL_TEXTURE0_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, s.texture0);
    s.lighting ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
    s.cullFace ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    s.clipPlane ? glEnable(GL_CLIP_PLANE0) : glDisable(GL_CLIP_PLANE0);
    s.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    s.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glBlendFunc(GLenum(s.blendSource), GLenum(s.blendDestination));
    glClipPlane(GL_CLIP_PLANE0, s.plane);
}

// The whole camera goes into the projection matrix and the modelview stays the identity, matching
// how recordDraw took the vertices apart. The projection matrix is left as the current one.
void loadCamera(const float camera[16]) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(camera);
}

void leaveStateClean() {
    selectUnit(GL_TEXTURE1_ARB);
    glDisable(GL_TEXTURE_2D);
    selectUnit(GL_TEXTURE0_ARB);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// Blended over ground that is already there and depth tested: it shows what lies under it.
bool seeThrough(const DrawState& s) { return s.blend && s.depthTest; }

}  // namespace

bool DrawState::sameAs(const DrawState& o) const {
    // The blend factors count even when blending is off, so two opaque draws that differ only in
    // them stay in separate batches.
    return texture0 == o.texture0 && texture1 == o.texture1 && lighting == o.lighting && cullFace == o.cullFace &&
           clipPlane == o.clipPlane && blend == o.blend && depthTest == o.depthTest &&
           blendSource == o.blendSource && blendDestination == o.blendDestination;
}

void beginCapture(CapturedFrame& frame, const float camera[16]) {
    frame.vertices.clear();
    frame.draws.clear();
    // The frame has to outlive the capture, since recordDraw writes through this pointer until
    // endCapture clears it.
    capture.frame = &frame;
    capture.cameraInverse = inverse(fromGl(camera));
    drawRecorder = recordDraw;
}

void endCapture() {
    drawRecorder = nullptr;
    capture.frame = nullptr;
}

std::vector<bool> trianglesOnScreen(const CapturedFrame& frame, const float camera[16]) {
    const int triangles = frame.triangleCount();
    std::vector<bool> shown(triangles, false);
    // Number n + 1 as a 24-bit colour on all three corners; 0 is the cleared background.
    std::vector<std::uint8_t> colours(frame.vertices.size() * 3);
    for (int t = 0; t < triangles; ++t)
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t id = std::uint32_t(t) + 1;
            // Triangle 69999 has the number 70000, which splits into the bytes 1, 17 and 112; the
            // readback joins them to 70000 again and marks entry 69999. This needs a window with
            // eight bits per colour channel.
            colours[(3 * t + k) * 3] = std::uint8_t(id >> 16);
            colours[(3 * t + k) * 3 + 1] = std::uint8_t(id >> 8);
            colours[(3 * t + k) * 3 + 2] = std::uint8_t(id);
        }

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    loadCamera(camera);
    pointArraysAt(frame.vertices.data());
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, colours.data());
    // Dithering or shading between corners could alter a colour by a step, and a changed colour is
    // another triangle's number.
    glDisable(GL_DITHER);
    glShadeModel(GL_FLAT);
    // The colour is the number; the texture still cuts its colour-keyed holes through the alpha.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    for (const CapturedDraw& draw : frame.draws) {
        DrawState s = draw.state;
        // A second texture or lighting would change the number's colour, so both are off in this
        // copy of the state; culling, clipping and the depth test stay as the draw had them.
        s.texture1 = 0;
        s.lighting = false;
        applyState(s);
        // Must follow applyState, which may have just enabled blending; mixed colours would read
        // back as numbers of unrelated triangles.
        glDisable(GL_BLEND);
        const bool passThrough = seeThrough(draw.state);
        if (passThrough) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDrawArrays(GL_TRIANGLES, draw.firstTriangle * 3, draw.triangleCount * 3);
        if (passThrough) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            for (int t = 0; t < draw.triangleCount; ++t) shown[draw.firstTriangle + t] = true;
        }
    }
    // The whole picture, at whatever size the window draws it.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<std::uint8_t> pixels(std::size_t(viewport[2]) * std::size_t(viewport[3]) * 3);
    // The picture is read from the back buffer, before any swap, as its contents are undefined
    // after one.
    glReadBuffer(GL_BACK);
    // Rows are packed without padding. At the default alignment of 4, a row 801 pixels wide would
    // take 2404 bytes instead of 2403, and the buffer and the walk in threes below would no longer
    // fit.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 0; i < pixels.size(); i += 3) {
        const std::uint32_t id = std::uint32_t(pixels[i]) << 16 | std::uint32_t(pixels[i + 1]) << 8 | pixels[i + 2];
        if (id > 0 && int(id) <= triangles) shown[id - 1] = true;
    }

    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DITHER);
    glDisableClientState(GL_COLOR_ARRAY);
    // Drawing with a colour array leaves the current colour undefined, so it is set to white again
    // for later draws that modulate their texture by it.
    glColor3f(1, 1, 1);
    leaveStateClean();
    return shown;
}

std::vector<FloorBatch> buildFloor(const CapturedFrame& frame, const std::vector<bool>* keep, bool indexed) {
    std::vector<FloorBatch> batches;
    // Runs parallel to batches: seen[b] maps a vertex's bytes to its index in batches[b].vertices,
    // so both grow together.
    std::vector<std::unordered_map<std::string, std::uint32_t>> seen;
    for (const CapturedDraw& draw : frame.draws) {
        size_t b = 0;
        while (b < batches.size() && !batches[b].state.sameAs(draw.state)) ++b;
        if (b == batches.size()) {
            batches.push_back({draw.state, {}, {}});
            seen.emplace_back();
        }
        // The reference is taken only after the possible push_back, which can move the batches in
        // memory.
        FloorBatch& batch = batches[b];
        for (int t = draw.firstTriangle; t < draw.firstTriangle + draw.triangleCount; ++t) {
            // A batch whose triangles are all left out still exists, with no vertices; uploadFloor
            // and drawFloor skip it.
            if (keep && !(*keep)[t]) continue;
            for (int k = 0; k < 3; ++k) {
                const FloorVertex& v = frame.vertices[3 * t + k];
                if (!indexed) {
                    batch.vertices.push_back(v);
                    continue;
                }
                // Vertices are compared byte by byte, which works because the struct is ten floats
                // with no padding. Two triangles sharing an edge with equal normals and texture
                // coordinates shrink from six vertices to four, indexed 0 1 2 0 2 3.
                const std::string key(reinterpret_cast<const char*>(&v), sizeof v);
                auto [it, added] = seen[b].emplace(key, std::uint32_t(batch.vertices.size()));
                if (added) batch.vertices.push_back(v);
                batch.indices.push_back(it->second);
            }
        }
    }
    return batches;
}

void uploadFloor(std::vector<FloorBatch>& batches) {
    // Without the entry points the buffer names stay 0, which drawFloor takes as the sign to draw
    // from the vectors.
    if (!genBuffers) return;
    for (FloorBatch& batch : batches) {
        if (batch.vertices.empty()) continue;
        genBuffers(1, &batch.vertexBuffer);
        bindBuffer(GL_ARRAY_BUFFER, batch.vertexBuffer);
        bufferData(GL_ARRAY_BUFFER, std::ptrdiff_t(batch.vertices.size() * sizeof(FloorVertex)),
                   batch.vertices.data(), GL_STATIC_DRAW);
        if (!batch.indices.empty()) {
            genBuffers(1, &batch.indexBuffer);
            bindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indexBuffer);
            bufferData(GL_ELEMENT_ARRAY_BUFFER, std::ptrdiff_t(batch.indices.size() * sizeof(std::uint32_t)),
                       batch.indices.data(), GL_STATIC_DRAW);
        }
    }
    // Left bound, these buffers would make later client array addresses count as offsets into
    // them.
    bindBuffer(GL_ARRAY_BUFFER, 0);
    bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void releaseFloor(std::vector<FloorBatch>& batches) {
    if (!deleteBuffers) return;
    for (FloorBatch& batch : batches) {
        if (batch.vertexBuffer) deleteBuffers(1, &batch.vertexBuffer);
        if (batch.indexBuffer) deleteBuffers(1, &batch.indexBuffer);
        // Zeroed names make a second release harmless and send drawFloor back to the vectors,
        // which the upload left filled.
        batch.vertexBuffer = batch.indexBuffer = 0;
    }
}

void drawFloor(const std::vector<FloorBatch>& batches, const float camera[16]) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    loadCamera(camera);
    for (const FloorBatch& batch : batches) {
        if (batch.vertices.empty()) continue;
        applyState(batch.state);
        // The vectors still supply the counts when the data comes from buffers, so they must not
        // be emptied after the upload.
        const bool inBuffers = batch.vertexBuffer != 0;
        pointArraysAt(inBuffers ? nullptr : batch.vertices.data(), batch.vertexBuffer, batch.indexBuffer);
        if (batch.indices.empty())
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch.vertices.size()));
        else
            glDrawElements(GL_TRIANGLES, GLsizei(batch.indices.size()), GL_UNSIGNED_INT,
                           batch.indexBuffer ? nullptr : batch.indices.data());
    }
    // Unbinds both buffers and leaves the array pointers at null, so whoever draws next has to set
    // its own arrays first.
    pointArraysAt(nullptr);
    leaveStateClean();
}
