// Pool arrays: merging the pool's exactly equal vertices, the buffer objects, and the draw calls.
#include "models/pool_arrays.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "models/draw_record.h"
#include "models/triangle_sieve.h"
#include "models/vertex_pool.h"
#include "platform/gl_extensions.h"

// Merges the vertex pool's equal vertices and draws from the pool in one of three ways: the pool
// as it stands, merged arrays in client memory, or merged arrays in buffer objects. bindPoolArrays
// picks the way, building and uploading what it needs, and the pool draws then follow inUse.
// Callers keep naming pool ranges, because the index list has one entry per pool vertex. Sieved
// draws first drop triangles that the view cannot show. beginClientArrays lends the array pointers
// to a caller's own data until endClientArrays restores the pool's.
bool batchedDrawing = true;

namespace {

// The pool with its exactly equal vertices merged: one copy of each, and per pool vertex the
// number of its copy.
struct MergedPool {
    std::uint32_t poolVertexCount = 0;  // the pool size it was built from; 0: not built
    std::vector<float> positions, normals, texCoords0, texCoords1;
    // Entry v is the merged number of pool vertex v, so a pool range first, count is also the
    // index range first, count.
    std::vector<std::uint32_t> indices;
    GLuint vertexBuffer = 0, indexBuffer = 0;
};

MergedPool merged;
PoolArrays inUse = PoolArrays::plain;

// All ten floats of a vertex, compared bit for bit: vertices merge only when nothing about them
// differs, so the merged pool draws exactly the same triangles.
struct VertexKey {
    float v[10];
    // Comparing bits keeps 0.0 and -0.0 apart, which float equality would merge, and matches the
    // hash, which also works on the bits.
    bool operator==(const VertexKey& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
};
struct VertexKeyHash {
    std::size_t operator()(const VertexKey& k) const {
        std::uint32_t bits[10];
        std::memcpy(bits, k.v, sizeof bits);
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
        // Multiplication carries upwards only, so the high bits are folded down to let them
        // influence the low ones.
        return std::size_t(h ^ (h >> 29));
    }
};

// Vertices merge only within one append (one model object, one terrain copy), so the vertices a
// draw uses stay together and a client-array draw touches only its own stretch of the arrays.
void buildMergedPool() {
    const VertexPool& pool = vertexPool;
    // This also forgets the buffer names, so the caller has to delete the old buffers first.
    merged = MergedPool{};
    merged.indices.resize(pool.vertexCount);
    merged.positions.reserve(std::size_t(pool.vertexCount) * 3);
    merged.normals.reserve(std::size_t(pool.vertexCount) * 3);
    merged.texCoords0.reserve(std::size_t(pool.vertexCount) * 2);
    merged.texCoords1.reserve(std::size_t(pool.vertexCount) * 2);
    std::unordered_map<VertexKey, std::uint32_t, VertexKeyHash> seen;
    std::size_t block = 0;
    std::uint32_t unique = 0;
    for (std::uint32_t v = 0; v < pool.vertexCount; ++v) {
        // A loop, not a single test, because empty appends share a start: with starts 0, 300, 300,
        // vertex 300 steps past two blocks. Clearing the map is what stops merging across blocks.
        while (block < pool.appendStarts.size() && pool.appendStarts[block] <= v) {
            seen.clear();
            const std::uint32_t end =
                block + 1 < pool.appendStarts.size() ? pool.appendStarts[block + 1] : pool.vertexCount;
            seen.reserve(end - pool.appendStarts[block]);
            ++block;
        }
        VertexKey key;
        std::memcpy(key.v, &pool.positions[std::size_t(v) * 3], 3 * sizeof(float));
        std::memcpy(key.v + 3, &pool.normals[std::size_t(v) * 3], 3 * sizeof(float));
        std::memcpy(key.v + 6, &pool.texCoords0[std::size_t(v) * 2], 2 * sizeof(float));
        std::memcpy(key.v + 8, &pool.texCoords1[std::size_t(v) * 2], 2 * sizeof(float));
        // If the key is new it takes the next free number, otherwise the earlier copy's number
        // comes back. Two triangles sharing two identical corners give the indices 0, 1, 2, 2, 1,
        // 3 and four stored vertices.
        auto [it, added] = seen.emplace(key, unique);
        if (added) {
            merged.positions.insert(merged.positions.end(), key.v, key.v + 3);
            merged.normals.insert(merged.normals.end(), key.v + 3, key.v + 6);
            merged.texCoords0.insert(merged.texCoords0.end(), key.v + 6, key.v + 8);
            merged.texCoords1.insert(merged.texCoords1.end(), key.v + 8, key.v + 10);
            ++unique;
        }
        merged.indices[v] = it->second;
    }
    merged.poolVertexCount = pool.vertexCount;
    // The reserves allowed for a pool without duplicates; the surplus is given back here.
    for (auto* part : {&merged.positions, &merged.normals, &merged.texCoords0, &merged.texCoords1}) part->shrink_to_fit();
}

template <typename T>
void upload(GLenum target, GLuint buffer, const std::vector<T>& data) {
    bindBuffer(target, buffer);
    bufferData(target, std::ptrdiff_t(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
}

// One buffer holds the four merged arrays one after another; a second holds the index list.
void uploadMergedPool() {
    genBuffers(1, &merged.vertexBuffer);
    genBuffers(1, &merged.indexBuffer);
    std::vector<float> all;
    all.reserve(merged.positions.size() + merged.normals.size() + merged.texCoords0.size() +
                merged.texCoords1.size());
    // The order here must match the offsets rebindPoolArrays computes.
    for (const auto* part : {&merged.positions, &merged.normals, &merged.texCoords0, &merged.texCoords1})
        all.insert(all.end(), part->begin(), part->end());
    upload(GL_ARRAY_BUFFER, merged.vertexBuffer, all);
    upload(GL_ELEMENT_ARRAY_BUFFER, merged.indexBuffer, merged.indices);
}

// The arguments are real addresses when no array buffer is bound and byte offsets when one is.
// OpenGL takes note of the bound buffer at each pointer call, so the binding has to be settled
// beforehand.
void pointArrays(const float* positions, const float* normals, const float* texCoords0, const float* texCoords1) {
    glVertexPointer(3, GL_FLOAT, 0, positions);
    glNormalPointer(GL_FLOAT, 0, normals);
    clientActiveTextureARB(GL_TEXTURE0_ARB);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords0);
    // Unit 1's array stays the client unit selected, as the startup left it.
    clientActiveTextureARB(GL_TEXTURE1_ARB);
    // Needed after beginClientArrays, which switches this array off.
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords1);
}

const float* bufferOffset(std::size_t floats) {
    return reinterpret_cast<const float*>(floats * sizeof(float));
}

void unbindBuffers() {
    // While the entry point is null, no buffer can have been bound through it.
    if (!bindBuffer) return;
    bindBuffer(GL_ARRAY_BUFFER, 0);
    bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace

// Returns the way actually in use, which is indexedClient when buffers were wanted but their entry
// points cannot be had. The merged pool is rebuilt when the pool's vertex count differs from the
// one it was built from; plain use skips that work.
PoolArrays bindPoolArrays(PoolArrays wanted) {
    if (wanted != PoolArrays::plain && merged.poolVertexCount != vertexPool.vertexCount) {
        if (merged.vertexBuffer && deleteBuffers) {
            deleteBuffers(1, &merged.vertexBuffer);
            deleteBuffers(1, &merged.indexBuffer);
        }
        buildMergedPool();
    }
    // A rebuild leaves the name at 0, so new data is uploaded here too, as is a merged pool first
    // built for client use.
    if (wanted == PoolArrays::indexedBuffers && !merged.vertexBuffer) {
        if (genBuffers || fetchBufferObjectEntryPoints())
            uploadMergedPool();
        else
            wanted = PoolArrays::indexedClient;
    }
    inUse = wanted;
    rebindPoolArrays();
    return inUse;
}

PoolArrays poolArraysInUse() { return inUse; }

// Client pointers are raw addresses into the vectors, so they must be set again after a vector has
// reallocated.
void rebindPoolArrays() {
    switch (inUse) {
        case PoolArrays::plain:
            unbindBuffers();
            pointArrays(vertexPool.positions.data(), vertexPool.normals.data(), vertexPool.texCoords0.data(),
                        vertexPool.texCoords1.data());
            break;
        case PoolArrays::indexedClient:
            unbindBuffers();
            pointArrays(merged.positions.data(), merged.normals.data(), merged.texCoords0.data(),
                        merged.texCoords1.data());
            break;
        case PoolArrays::indexedBuffers: {
            bindBuffer(GL_ARRAY_BUFFER, merged.vertexBuffer);
            bindBuffer(GL_ELEMENT_ARRAY_BUFFER, merged.indexBuffer);
            // With 1000 merged vertices the normals start at float 3000, the first texture
            // coordinates at 6000 and the second at 8000.
            const std::size_t p = merged.positions.size(), n = merged.normals.size();
            const std::size_t t0 = merged.texCoords0.size();
            pointArrays(bufferOffset(0), bufferOffset(p), bufferOffset(p + n), bufferOffset(p + n + t0));
            break;
        }
    }
}

namespace {

// Notes a draw of the pool's arrays by index list: pool vertex numbers when bound plain, merged
// vertex numbers otherwise.
void notePoolIndexList(const std::uint32_t* indices, int count) {
    DrawnVertices drawn = poolVertices(0, count);
    if (inUse != PoolArrays::plain) {
        drawn.positions = merged.positions.data();
        drawn.normals = merged.normals.data();
        drawn.texCoords0 = merged.texCoords0.data();
        drawn.texCoords1 = merged.texCoords1.data();
    }
    drawn.indices = indices;
    noteDraw(drawn);
}

}  // namespace

void drawPoolTriangles(int first, int count) {
    if (count <= 0) return;
    if (inUse == PoolArrays::plain) {
        glDrawArrays(GL_TRIANGLES, first, count);
        noteDraw(poolVertices(first, count));
        return;
    }
    // With buffers this address serves just the draw's note; OpenGL gets the byte offset instead,
    // 1200 for first = 300.
    const std::uint32_t* indices = merged.indices.data() + first;
    if (inUse == PoolArrays::indexedBuffers)
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t(first) * sizeof(std::uint32_t)));
    else
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, indices);
    notePoolIndexList(indices, count);
}

namespace {

// Draws an index list from the caller's memory with the pool's arrays, whichever way they are bound.
void drawIndexList(const std::uint32_t* indices, int count) {
    const bool bufferBound = inUse == PoolArrays::indexedBuffers && merged.indexBuffer;
    // With an index buffer bound, OpenGL would take the caller's address for an offset into it.
    // The vertex arrays keep their own buffer meanwhile.
    if (bufferBound) bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, indices);
    if (bufferBound) bindBuffer(GL_ELEMENT_ARRAY_BUFFER, merged.indexBuffer);
}

// The numbers first ... first + count - 1, for sieving a draw that has no index list of its own.
const std::uint32_t* sequence(int first, int count) {
    // The storage is shared between calls, so a returned pointer holds until the next call.
    static std::vector<std::uint32_t> numbers;
    numbers.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) numbers[std::size_t(i)] = std::uint32_t(first + i);
    return numbers.data();
}

}  // namespace

void drawPoolTrianglesSieved(int first, int count, const SieveView& view) {
    count -= count % 3;
    if (count <= 0) return;
    // Only vertices the pool holds can be looked at; anything else goes to the driver as it is.
    if (first < 0 || std::uint64_t(first) + std::uint64_t(count) > vertexPool.vertexCount ||
        (inUse != PoolArrays::plain && merged.indices.size() < vertexPool.vertexCount)) {
        drawPoolTriangles(first, count);
        return;
    }
    const bool plain = inUse == PoolArrays::plain;
    const std::uint32_t* corners = plain ? sequence(first, count) : merged.indices.data() + first;
    const float* positions = plain ? vertexPool.positions.data() : merged.positions.data();
    static std::vector<std::uint32_t> kept;
    kept.clear();
    // When nothing was dropped, the ordinary draw avoids passing an index list from memory. When
    // nothing was kept, drawPoolBoundList returns without drawing.
    if (sieveTriangles(view, positions, corners, count, kept) * 3 == count) {
        drawPoolTriangles(first, count);
        return;
    }
    drawPoolBoundList(kept.data(), int(kept.size()));
}

std::uint32_t boundVertexNumber(std::uint32_t poolVertex) {
    // The result depends on the way in use, so lists made from it go stale when that way changes
    // or the pool is merged anew.
    return inUse == PoolArrays::plain ? poolVertex : merged.indices[poolVertex];
}

void drawPoolBoundList(const std::uint32_t* boundVertices, int count) {
    count -= count % 3;
    if (count <= 0) return;
    drawIndexList(boundVertices, count);
    notePoolIndexList(boundVertices, count);
}

namespace {
const float* clientPositions = nullptr;
const float* clientTexCoords = nullptr;
}  // namespace

// The caller's arrays must outlive the draws, and pool draws have to wait for endClientArrays.
// Normals and unit 1 coordinates are switched off because the caller supplies none, and unit 0
// stays selected.
void beginClientArrays(const float* positions, const float* texCoords0) {
    unbindBuffers();
    glDisableClientState(GL_NORMAL_ARRAY);
    clientActiveTextureARB(GL_TEXTURE1_ARB);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    clientActiveTextureARB(GL_TEXTURE0_ARB);
    glVertexPointer(3, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords0);
    clientPositions = positions;
    clientTexCoords = texCoords0;
}

void drawClientIndexed(const std::uint32_t* indices, int count) {
    if (count <= 0) return;
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, indices);
    DrawnVertices drawn;
    drawn.mode = GL_TRIANGLES;
    drawn.count = count;
    drawn.positions = clientPositions;
    drawn.texCoords0 = clientTexCoords;
    drawn.indices = indices;
    noteDraw(drawn);
}

void drawClientArrays(int first, int count) {
    if (count <= 0) return;
    glDrawArrays(GL_TRIANGLES, first, count);
    DrawnVertices drawn;
    drawn.mode = GL_TRIANGLES;
    drawn.count = count;
    // The noted arrays begin at the first drawn vertex: first = 6 skips 18 position floats and 12
    // texture floats.
    drawn.positions = clientPositions + std::size_t(first) * 3;
    drawn.texCoords0 = clientTexCoords + std::size_t(first) * 2;
    noteDraw(drawn);
}

void drawClientArraysSieved(int first, int count) {
    count -= count % 3;
    if (count <= 0) return;
    static std::vector<std::uint32_t> kept;
    kept.clear();
    // The kept numbers count from the start of the caller's arrays, which is what
    // drawClientIndexed expects.
    if (sieveTriangles(currentSieveView(), clientPositions, sequence(first, count), count, kept) * 3 == count) {
        drawClientArrays(first, count);
        return;
    }
    drawClientIndexed(kept.data(), int(kept.size()));
}

void endClientArrays() {
    glEnableClientState(GL_NORMAL_ARRAY);
    // Brings back the pool's pointers and buffers for the way in use, and unit 1's coordinate
    // array with them.
    rebindPoolArrays();
}

// Null until a merged pool with vertices exists. The list remains after a switch back to plain,
// but a rebuild invalidates the pointer.
const std::uint32_t* poolIndices() { return merged.indices.empty() ? nullptr : merged.indices.data(); }
