// Fuzz target: model files through the ASE loader; every range it stores must be drawable.
#include <cstdint>

#include "fuzz_input.h"
#include "models/ase_loader.h"
#include "models/vertex_pool.h"
#include "resources/texture_loader.h"

namespace {

void checkRanges(const std::vector<MeshRange>& ranges) {
    for (const MeshRange& range : ranges) {
        fuzzCheck(range.firstVertex >= 0 && range.vertexCount >= 0, "ranges are not negative");
        // Negative values have already stopped the process, so both conversions keep their
        // numbers, and 2147483647 + 3 cannot overflow as it would in int.
        fuzzCheck(std::uint64_t(range.firstVertex) + std::uint64_t(range.vertexCount) <= vertexPool.vertexCount,
                  "every mesh range lies inside the vertex pool");
        fuzzCheck(range.vertexCount % 3 == 0, "ranges hold whole triangles");
        fuzzCheck(range.textureSlot >= 0 && range.textureSlot < textureSlotCount,
                  "every mesh range names a texture slot below 100");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = writeFuzzInput(data, size);
    // A fresh pool for each input keeps the vertices of earlier inputs from making a range that is
    // too long look valid.
    vertexPool = VertexPool();
    // Some slots already filled, as when the game loads its models after the fixed pictures.
    nextTextureSlot = 25;
    ModelInstance instance;
    fuzzCheck(loadAseModel(instance, path, 1.5f, 0), "the model loader reports success on every path");
    // The second load starts from the pool, slots and instance as the first left them; the checks
    // wait for both.
    fuzzCheck(loadAseModel(instance, path, 1.0f, 1), "the model loader reports success on every path");
    checkRanges(instance.nearRanges);
    checkRanges(instance.farRanges);
    // The ranges were checked against vertexCount alone; this ties that count to the real array
    // sizes: 6 vertices need 18 position values, 18 normal values and 12 in each texture
    // coordinate array.
    fuzzCheck(vertexPool.positions.size() == 3u * vertexPool.vertexCount &&
                  vertexPool.normals.size() == 3u * vertexPool.vertexCount &&
                  vertexPool.texCoords0.size() == 2u * vertexPool.vertexCount &&
                  vertexPool.texCoords1.size() == 2u * vertexPool.vertexCount,
              "the pool's four arrays hold its vertex count");
    fuzzCheck(nextTextureSlot <= textureSlotCount, "textures stay within the slots");
    return 0;
}
