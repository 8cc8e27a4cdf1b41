// Far forms: the merged far-plant arrays, their rebuild on a new heading or patch list, and the
// per-texture draws over runs of patches in view.
#include "models/far_forms.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "models/model_draw.h"
#include "models/pool_arrays.h"
#include "models/vertex_pool.h"
#include "models/view_frustum.h"
#include "resources/texture_loader.h"

namespace {

// One far range with its exactly equal corners merged; only what an unlit draw without the
// detail unit reads (position and unit 0 coordinates) decides what is equal.
struct Shape {
    std::vector<float> positions;  // model-local
    std::vector<float> texCoords;
    std::vector<std::uint32_t> indices;
    std::size_t mainCardIndices = 0;  // the leading indices that make its main card (all, but for two cards)
};

// The triangles of one texture: the listed patches' in list order, patch i from spanStart[i].
struct Bucket {
    int textureSlot = 0;
    std::vector<std::uint32_t> indices;
    std::vector<int> spanStart;
};

struct Box {
    float lowest[3], highest[3];
};

struct FarForms {
    bool built = false;
    float heading = 0;
    std::vector<int> patches;
    std::vector<bool> mainCardOnly;
    std::vector<std::size_t> listSizes;  // the instance count of each listed patch when built
    std::vector<float> positions, texCoords;
    std::vector<Bucket> buckets;
    std::vector<Box> boxes;  // per listed patch, around its far plants as placed
};

FarForms farForms;
std::unordered_map<std::uint64_t, Shape> shapes;
std::vector<bool> inView;

const Shape& shapeOf(const MeshRange& range) {
    const std::uint64_t key = std::uint64_t(std::uint32_t(range.firstVertex)) << 32 | std::uint32_t(range.vertexCount);
    auto found = shapes.find(key);
    if (found != shapes.end()) return found->second;
    Shape& shape = shapes[key];
    std::vector<std::uint32_t> corners;
    for (int k = 0; k < range.vertexCount; ++k) {
        const std::size_t v = std::size_t(range.firstVertex) + k;
        if (v >= vertexPool.vertexCount) break;
        const float* p = &vertexPool.positions[v * 3];
        const float* t = &vertexPool.texCoords0[v * 2];
        std::uint32_t index = 0;
        const std::size_t known = shape.texCoords.size() / 2;
        while (index < known && !(std::memcmp(&shape.positions[index * 3], p, 3 * sizeof(float)) == 0 &&
                                  std::memcmp(&shape.texCoords[index * 2], t, 2 * sizeof(float)) == 0))
            ++index;
        if (index == known) {
            shape.positions.insert(shape.positions.end(), p, p + 3);
            shape.texCoords.insert(shape.texCoords.end(), t, t + 2);
        }
        shape.indices.push_back(index);
    }
    // Only whole triangles are drawn.
    shape.indices.resize(shape.indices.size() / 3 * 3);
    // Two cards of two triangles each: the first one drawn is the main card.
    shape.mainCardIndices = shape.indices.size() == 12 ? 6 : shape.indices.size();
    return shape;
}

Bucket& bucketFor(int textureSlot) {
    for (Bucket& b : farForms.buckets)
        if (b.textureSlot == textureSlot) return b;
    farForms.buckets.push_back({textureSlot, {}, {}});
    return farForms.buckets.back();
}

bool upToDate(const std::vector<int>& patches, const std::vector<bool>& mainCardOnly, float heading) {
    if (!farForms.built || farForms.heading != heading || farForms.patches != patches ||
        farForms.mainCardOnly != mainCardOnly)
        return false;
    for (std::size_t i = 0; i < patches.size(); ++i)
        if (vegetationLists[patches[i]].size() != farForms.listSizes[i]) return false;
    return true;
}

}  // namespace

void prepareFarForms(const std::vector<int>& patches, const std::vector<bool>& mainCardOnly, float heading) {
    if (upToDate(patches, mainCardOnly, heading)) return;
    FarForms& f = farForms;
    f.built = true;
    f.heading = heading;
    f.patches = patches;
    f.mainCardOnly = mainCardOnly;
    f.listSizes.clear();
    f.positions.clear();
    f.texCoords.clear();
    f.boxes.clear();
    for (Bucket& b : f.buckets) {
        b.indices.clear();
        b.spanStart.clear();
    }
    // The rotation glRotatef(heading, 0, 1, 0) makes: x' = c x + s z, z' = -s x + c z.
    const double radians = double(heading) * 3.14159265358979323846 / 180.0;
    const float s = float(std::sin(radians)), c = float(std::cos(radians));
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const auto& plants = vegetationLists[patches[i]];
        const bool oneCard = i < mainCardOnly.size() && mainCardOnly[i];
        f.listSizes.push_back(plants.size());
        for (Bucket& b : f.buckets) b.spanStart.push_back(int(b.indices.size()));
        Box box{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
        for (const ModelInstance& plant : plants) {
            for (const MeshRange& range : plant.farRanges) {
                const Shape& shape = shapeOf(range);
                Bucket& bucket = bucketFor(range.textureSlot);
                // A texture first met on this patch has empty spans for the patches before it.
                while (bucket.spanStart.size() < i + 1) bucket.spanStart.push_back(int(bucket.indices.size()));
                const std::uint32_t base = std::uint32_t(f.positions.size() / 3);
                const Vector3& at = plant.position;
                for (std::size_t v = 0; v < shape.positions.size(); v += 3) {
                    const float x = shape.positions[v], y = shape.positions[v + 1], z = shape.positions[v + 2];
                    const float world[3] = {at.x + (c * x + s * z), at.y + y, at.z + (-s * x + c * z)};
                    f.positions.insert(f.positions.end(), world, world + 3);
                    for (int k = 0; k < 3; ++k) {
                        box.lowest[k] = std::min(box.lowest[k], world[k]);
                        box.highest[k] = std::max(box.highest[k], world[k]);
                    }
                }
                f.texCoords.insert(f.texCoords.end(), shape.texCoords.begin(), shape.texCoords.end());
                const std::size_t count = oneCard ? shape.mainCardIndices : shape.indices.size();
                for (std::size_t k = 0; k < count; ++k) bucket.indices.push_back(base + shape.indices[k]);
            }
        }
        f.boxes.push_back(box);
    }
    for (Bucket& b : f.buckets) {
        while (b.spanStart.size() < patches.size()) b.spanStart.push_back(int(b.indices.size()));
        b.spanStart.push_back(int(b.indices.size()));
    }
}

void drawFarForms(const ViewFrustum& frustum) {
    const FarForms& f = farForms;
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    const double aboveWater[4] = {0, 1, 0, 0};
    glClipPlane(GL_CLIP_PLANE0, aboveWater);
    if (f.positions.empty()) return;

    inView.assign(f.boxes.size(), false);
    for (std::size_t i = 0; i < f.boxes.size(); ++i) inView[i] = boxInFrustum(frustum, f.boxes[i].lowest, f.boxes[i].highest);

    beginClientArrays(f.positions.data(), f.texCoords.data());
    for (const Bucket& bucket : f.buckets) {
        if (bucket.indices.empty()) continue;
        const int slot = bucket.textureSlot;
        glBindTexture(GL_TEXTURE_2D, slot >= 0 && slot < textureSlotCount ? textureNames[slot] : 0);
        // Consecutive patches in view are one stretch of the bucket, so one call.
        std::size_t i = 0;
        while (i < f.boxes.size()) {
            if (!inView[i]) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < f.boxes.size() && inView[end]) ++end;
            const int first = bucket.spanStart[i], last = bucket.spanStart[end];
            drawClientIndexed(bucket.indices.data() + first, last - first);
            i = end;
        }
    }
    endClientArrays();
}
