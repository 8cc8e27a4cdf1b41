// ASE writer: meshes in the model file format the game reads (the exporter's ASCII layout,
// tab-indented, in the exact line order the loader counts).
#pragma once

#include <string>
#include <vector>

// A point in the file's axes: x across, y along the ground, z up. The game exchanges y and z
// when it loads the file, so the file's ground plane (x, y) is the game's (x, z).
struct MeshPoint {
    float x, y, z;
};

struct MeshUv {
    float u, v;  // v = 0 is the first stored row of the bitmap
};

// One triangle: corners into the vertex list, texture corners into the texture-vertex list, and a
// smoothing group (0: flat shaded; faces of one group that share a vertex share its normal).
struct MeshFace {
    int a, b, c;
    int ta, tb, tc;
    int smoothing;
};

// One mesh object: drawn by the game with one bound texture, the material's.
struct MeshObject {
    std::string name;
    std::vector<MeshPoint> vertices;
    std::vector<MeshUv> texVertices;
    std::vector<MeshFace> faces;
    int materialRef = 0;
};

// A material: the diffuse bitmap is written as the exporter writes it, with backslashes; the game
// turns them into slashes and opens the path from its working directory.
struct AseMaterial {
    std::string name;
    std::string bitmapPath;
};

struct AseModel {
    std::string name;
    std::vector<AseMaterial> materials;
    std::vector<MeshObject> objects;
};

// The whole file as text.
std::string aseText(const AseModel& model);
// Writes the file; false when it cannot be written.
bool writeAseModel(const std::string& path, const AseModel& model);
