// Terrain: loading the heightmap into patches, height queries and the per-frame view culling.
#include "world/terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/diagnostic_log.h"
#include "common/game_flags.h"
#include "models/vertex_pool.h"
#include "physics/boat.h"
#include "physics/vector3.h"
#include "resources/bmp_reader.h"
#include "resources/texture_loader.h"
#include "world/shore_wave.h"

Terrain terrain;

namespace {

constexpr float degreesToRadians = 0.017453292f;
constexpr float viewNearReach = 500.0f;   // how far the trapezoid reaches behind the boat
constexpr float viewFarReach = 10000.0f;  // and ahead of it

// Leaves the terrain as an empty one: nothing visible, nothing drawn, no heights.
void clearTerrain() {
    terrain.loaded = false;
    terrain.visiblePatches.clear();
    terrain.triangleCount = 0;
    terrain.trianglePositions.clear();
}

// Reads the heightmap's pixel bytes into a zero-filled buffer one row and one pixel longer than
// the picture, so the grid's extra column and row read past the last pixel safely.
bool readHeightmap(const char* path, std::vector<std::uint8_t>& pixels) {
    BitmapFile bitmap;
    if (const char* refusal = openBitmap(path, bitmap)) {
        diagnosticLog << "Terrain " << path << " refused: " << refusal << ": no terrain loaded" << std::endl;
        return false;
    }
    const int width = bitmap.width, height = bitmap.height;
    // The patch grid, the map bound and the mirrored copy's offset are all fixed to 128 x 128.
    if (width != terrainCells || height != terrainCells) {
        diagnosticLog << "Terrain " << path << " is " << width << " x " << height
                      << " pixels, not 128 x 128: no terrain loaded" << std::endl;
        return false;
    }
    if (const char* refusal = readBitmapPixels(bitmap, pixels)) {
        diagnosticLog << "Terrain " << path << " refused: " << refusal << ": no terrain loaded" << std::endl;
        return false;
    }

    terrain.cellSize = 64.0f;
    terrain.heightScale = 2.0f;
    terrain.heightOffset = 90.12f;
    terrain.waterHalfSize = 50000.0f;
    terrain.waterRepeat = 300.0f;
    terrain.width = static_cast<unsigned>(width);
    terrain.height = static_cast<unsigned>(height);
    pixels.resize(pixels.size() + 3 * (size_t(width) + 1), 0);
    return true;
}

struct GridVertex {
    int c, r;                   // grid point
    float detailU, detailV;     // detail texture coordinates
};

// The six vertices of a cell: two triangles that run clockwise seen from above.
const GridVertex cellVertices[6] = {
    {0, 0, 0, 0}, {1, 0, 5, 0}, {0, 1, 0, 5}, {1, 0, 5, 0}, {1, 1, 5, 5}, {0, 1, 0, 5},
};

Vector3 trianglePoint(size_t vertex) {
    const float* p = &terrain.trianglePositions[vertex * 3];
    return Vector3(p[0], p[1], p[2]);
}

// Height at (x, z) of the plane through the terrain's vertices d, d + 1, d + 2.
float planeHeight(size_t d, float x, float z) {
    const Vector3 a = trianglePoint(d), b = trianglePoint(d + 1), c = trianglePoint(d + 2);
    const Vector3 n = a.subtract(b).cross(a.subtract(c));
    return a.y - (n.x * (x - a.x) + n.z * (z - a.z)) / n.y;
}

// Column or row of the patch holding coordinate v, kept inside the grid.
int patchCoordinate(float v, float patchSide) {
    if (!(v > 0)) return 0;
    const float q = v / patchSide;
    if (q >= terrainPatchesPerSide - 1) return terrainPatchesPerSide - 1;
    return static_cast<int>(q);
}

// Whether the line through a and q meets segment from -> to strictly between its ends.
bool lineMeetsOpenSegment(const float a[2], const float q[2], const float from[2], const float to[2]) {
    const double dx = double(q[0]) - a[0], dz = double(q[1]) - a[1];
    const double ex = double(to[0]) - from[0], ez = double(to[1]) - from[1];
    const double denominator = ex * dz - ez * dx;
    if (denominator == 0) return false;
    const double t = ((double(a[0]) - from[0]) * dz - (double(a[1]) - from[1]) * dx) / denominator;
    return t > 0 && t < 1;
}

}  // namespace

bool loadTerrain(const char* heightmapPath, const char* texturePath) {
    clearTerrain();
    std::vector<std::uint8_t> pixels;
    if (!readHeightmap(heightmapPath, pixels)) return true;

    terrain.textureSlot = nextTextureSlot;
    loadBitmapTexture(texturePath);
    loadBitmapTexture("data/textures/detail.bmp");
    loadBitmapTexture("data/textures/water.bmp");

    const unsigned width = terrain.width, height = terrain.height;
    auto gridHeight = [&](int c, int r) {
        // Row r's extra grid point c = width reads the next row's first pixel; the extra row
        // reads the zero padding.
        const std::uint8_t s = pixels[3 * (size_t(r) * width + c)];
        return s * terrain.heightScale - terrain.heightOffset;
    };

    terrain.triangleCount = width * height * 2;
    const size_t vertexTotal = size_t(terrain.triangleCount) * 3;
    terrain.trianglePositions.assign(vertexTotal * 3, 0.0f);
    std::vector<float> colourCoords(vertexTotal * 2), detailCoords(vertexTotal * 2);

    // The normal copy and the mirrored copy are two appends, each a stretch of its own.
    const std::uint32_t first = vertexPool.grow(static_cast<std::uint32_t>(vertexTotal));
    vertexPool.grow(static_cast<std::uint32_t>(vertexTotal));
    size_t vertex = 0;
    for (int p = 0; p < terrainPatchCount; ++p) {
        terrain.patchFirstVertex[p] = static_cast<int>(first + vertex);
        terrain.patchLowest[p] = 1e30f;
        terrain.patchHighest[p] = -1e30f;
        const int patchRow = p / terrainPatchesPerSide, patchColumn = p % terrainPatchesPerSide;
        for (int cellRow = 0; cellRow < cellsPerPatchSide; ++cellRow) {
            for (int cellColumn = 0; cellColumn < cellsPerPatchSide; ++cellColumn) {
                const int c0 = patchColumn * cellsPerPatchSide + cellColumn;
                const int r0 = patchRow * cellsPerPatchSide + cellRow;
                for (const GridVertex& g : cellVertices) {
                    const int c = c0 + g.c, r = r0 + g.r;
                    float* position = &terrain.trianglePositions[vertex * 3];
                    position[0] = c * terrain.cellSize;
                    position[1] = gridHeight(c, r);
                    position[2] = r * terrain.cellSize;
                    terrain.patchLowest[p] = std::min(terrain.patchLowest[p], position[1]);
                    terrain.patchHighest[p] = std::max(terrain.patchHighest[p], position[1]);
                    colourCoords[vertex * 2] = float(c) / float(width);
                    colourCoords[vertex * 2 + 1] = float(r) / float(height);
                    detailCoords[vertex * 2] = g.detailU;
                    detailCoords[vertex * 2 + 1] = g.detailV;
                    ++vertex;
                }
            }
        }
    }

    // The terrain is drawn unlit, so its normals stay zero.
    const float zeroNormal[3] = {0, 0, 0};
    terrain.normalCopyStart = first;
    for (size_t t = 0; t < terrain.triangleCount; ++t) {
        buildShoreWave(trianglePoint(3 * t), trianglePoint(3 * t + 1), trianglePoint(3 * t + 2));
        for (size_t k = 3 * t; k < 3 * t + 3; ++k)
            vertexPool.setVertex(static_cast<std::uint32_t>(first + k), &terrain.trianglePositions[k * 3], zeroNormal,
                                 &colourCoords[k * 2], &detailCoords[k * 2]);
    }
    // The reflection folds the ground above the water below it; underwater ground stays put.
    terrain.mirroredCopyStart = static_cast<unsigned>(first + vertexTotal);
    for (size_t k = 0; k < vertexTotal; ++k) {
        const float* p = &terrain.trianglePositions[k * 3];
        const float mirrored[3] = {p[0], -std::fabs(p[1]), p[2]};
        vertexPool.setVertex(static_cast<std::uint32_t>(terrain.mirroredCopyStart + k), mirrored, zeroNormal,
                             &colourCoords[k * 2], &detailCoords[k * 2]);
    }
    terrain.loaded = true;
    return true;
}

float heightAt(float x, float z) {
    if (!terrain.loaded) return heightOutsideMap;
    // Written so that NaN also counts as outside.
    if (!(x >= 0 && x < mapSize && z >= 0 && z < mapSize)) return heightOutsideMap;
    const float cell = terrain.cellSize;
    const float patchSide = cell * cellsPerPatchSide;
    const int patch = static_cast<int>(z / patchSide) * terrainPatchesPerSide + static_cast<int>(x / patchSide);
    const size_t f = size_t(terrain.patchFirstVertex[patch]) - terrain.normalCopyStart;
    const Vector3 corner = trianglePoint(f);
    const int cellRow = std::min(static_cast<int>(std::floor((z - corner.z) / cell)), cellsPerPatchSide - 1);
    const int cellColumn = std::min(static_cast<int>(std::floor((x - corner.x) / cell)), cellsPerPatchSide - 1);
    const size_t v = f + size_t(cellRow * cellsPerPatchSide + cellColumn) * 6;

    // Each half of the cell has its own plane: the first triangle up to the diagonal from
    // (c + 1, r) to (c, r + 1), the second beyond it, exactly as the ground is drawn.
    const Vector3 origin = trianglePoint(v);
    const bool firstHalf = (x - origin.x) + (z - origin.z) <= cell;
    return planeHeight(firstHalf ? v : v + 3, x, z);
}

int patchIndexAt(float x, float z) {
    const float patchSide = 64.0f * cellsPerPatchSide;
    return patchCoordinate(z, patchSide) * terrainPatchesPerSide + patchCoordinate(x, patchSide);
}

bool strictlyInsideTriangle(const float a[2], const float b[2], const float c[2], const float q[2]) {
    return lineMeetsOpenSegment(a, q, b, c) && lineMeetsOpenSegment(b, q, c, a);
}

void updateVisibility() {
    // The boat moves first, so the view and everything drawn after it use its new position.
    if (inGame) updateBoat(playerBoat);

    const float px = playerBoat.position.x, pz = playerBoat.position.z;
    const float heading = playerBoat.orientation.y, a = terrain.viewHalfAngle;
    auto setCorner = [&](int i, float reach, float degrees) {
        const float angle = degrees * degreesToRadians;
        terrain.viewQuad[i][0] = px - reach * std::sin(angle);
        terrain.viewQuad[i][1] = pz - reach * std::cos(angle);
    };
    // Forward is -(sin h, cos h): P2 and P4 lie far ahead at -/+ the half angle, P1 and P3 a little
    // behind; the trapezoid P1 P3 P2 P4 is split along its diagonal P1 P2.
    setCorner(0, viewNearReach, heading - a + 180.0f);
    setCorner(1, viewFarReach, heading - a);
    setCorner(2, viewNearReach, heading + a + 180.0f);
    setCorner(3, viewFarReach, heading + a);

    terrain.visiblePatches.clear();
    if (!terrain.loaded) return;
    const float(&q)[4][2] = terrain.viewQuad;
    for (int p = 0; p < terrainPatchCount; ++p) {
        const Vector3 corner = trianglePoint(size_t(terrain.patchFirstVertex[p]) - terrain.normalCopyStart);
        const float point[2] = {corner.x, corner.z};
        if (strictlyInsideTriangle(q[0], q[1], q[2], point) || strictlyInsideTriangle(q[0], q[1], q[3], point)) {
            const float dx = px - corner.x, dz = pz - corner.z;
            terrain.visiblePatches.push_back({p, std::sqrt(dx * dx + dz * dz)});
        }
    }
}
