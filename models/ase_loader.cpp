// ASE loader: recognises a few exact lines, counts the rest by the exporter's fixed order, and
// turns each mesh object into plain triangles in the vertex pool.
#include "models/ase_loader.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/data_files.h"
#include "common/diagnostic_log.h"
#include "common/regular_file.h"
#include "models/vertex_pool.h"
#include "resources/texture_loader.h"

namespace {

// No real count comes near this; capping there keeps every product of counts in range.
constexpr long long countLimit = 100000000;

// Reads the file one line at a time; a carriage return before the line feed is dropped.
struct LineReader {
    std::istringstream in;
    bool opened = false;
    std::string line;  // the line last read

    bool next() {
        if (!std::getline(in, line)) {
            line.clear();
            return false;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    bool skip(int count) {
        for (int i = 0; i < count; ++i)
            if (!next()) return false;
        return true;
    }
    // Reads on until a line equals text exactly.
    bool nextUntil(const char* text) {
        while (next())
            if (line == text) return true;
        return false;
    }
    // As nextUntil, but the line last read counts as the first candidate.
    bool lastOrNextUntil(const char* text) { return line == text || nextUntil(text); }
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

long long addDigit(long long value, char c) {
    value = value * 10 + (c - '0');
    return value > countLimit ? countLimit : value;
}

// Every decimal digit of the line, concatenated and read as one number; 0 without digits.
long long lineDigits(const std::string& line) {
    long long value = 0;
    for (char c : line)
        if (isDigit(c)) value = addDigit(value, c);
    return value;
}

// From pos, skips to the first digit and reads the run of digits that starts there.
long long digitRun(const std::string& line, size_t& pos) {
    while (pos < line.size() && !isDigit(line[pos])) ++pos;
    long long value = 0;
    while (pos < line.size() && isDigit(line[pos])) value = addDigit(value, line[pos++]);
    return value;
}

bool isNumberChar(char c) { return isDigit(c) || c == '.' || c == '-'; }

// From pos, skips to the first digit, "." or "-", takes the run of such characters and reads
// its longest leading decimal number (optional minus, digits, at most one point). No exponents.
float numberToken(const std::string& line, size_t& pos) {
    while (pos < line.size() && !isNumberChar(line[pos])) ++pos;
    const size_t start = pos;
    while (pos < line.size() && isNumberChar(line[pos])) ++pos;
    size_t i = start;
    if (i < pos && line[i] == '-') ++i;
    size_t digits = 0;
    while (i < pos && isDigit(line[i])) ++i, ++digits;
    if (i < pos && line[i] == '.') {
        ++i;
        while (i < pos && isDigit(line[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0f;
    return std::strtof(line.substr(start, i - start).c_str(), nullptr);
}

// Moves pos just past the next ':' of the line, or to its end.
void skipPastColon(const std::string& line, size_t& pos) {
    while (pos < line.size() && line[pos] != ':') ++pos;
    if (pos < line.size()) ++pos;
}

struct UV {
    float u, v;
};
using Corners = std::array<long long, 3>;

// One mesh object as the file lists it, before it is turned into triangles.
struct AseObject {
    long long vertexCount = 0, faceCount = 0, texVertexCount = 0, texFaceCount = 0;
    std::vector<Vector3> vertices;
    std::vector<Corners> faces;
    std::vector<UV> texVertices;
    std::vector<Corners> texFaces;
    std::vector<Vector3> normals;  // three per face, corners a, b, c
    long long materialIndex = 0;
};

// Reads one "*MATERIAL_LIST {" block; returns false at a premature end of file. Each complete
// material's bitmap goes into the next texture slot.
bool readMaterialList(LineReader& reader) {
    if (!reader.next()) return false;
    const long long materialCount = lineDigits(reader.line);
    for (long long m = 0; m < materialCount; ++m) {
        if (!reader.nextUntil("\t\t*MAP_DIFFUSE {")) return false;
        if (!reader.skip(5)) return false;
        const std::string bitmapLine = reader.line;
        if (!reader.skip(5)) return false;
        const size_t open = bitmapLine.find('"');
        const size_t close = open == std::string::npos ? open : bitmapLine.find('"', open + 1);
        if (close == std::string::npos) continue;  // no quoted path: no texture
        std::string path = bitmapLine.substr(open + 1, close - open - 1);
        for (char& c : path)
            if (c == '\\') c = '/';
        // The model file names the picture; one outside the data folders is not read, and is
        // passed over like a missing picture.
        if (isDataName(path))
            loadBitmapTexture(path.c_str());
        else
            diagnosticLog << "Picture " << path << " refused: outside the data folders" << std::endl;
    }
    return true;
}

Vector3 readThreeNumbers(const std::string& line, size_t& pos) {
    const float x = numberToken(line, pos);
    const float y = numberToken(line, pos);
    const float z = numberToken(line, pos);
    return Vector3(x, y, z);
}

// Reads one "*GEOMOBJECT {" block in the exporter's line order; returns false at a premature end
// of file. Lists are grown line by line, so a count larger than the file cannot allocate.
bool readObject(LineReader& reader, AseObject& object) {
    if (!reader.nextUntil("\t*MESH {")) return false;
    if (!reader.skip(2)) return false;  // TIMEVALUE, then MESH_NUMVERTEX
    object.vertexCount = lineDigits(reader.line);
    if (!reader.next()) return false;
    object.faceCount = lineDigits(reader.line);

    if (!reader.nextUntil("\t\t*MESH_VERTEX_LIST {")) return false;
    for (long long i = 0; i < object.vertexCount; ++i) {
        if (!reader.next()) return false;
        size_t pos = 0;
        numberToken(reader.line, pos);  // the index written on the line is not used
        object.vertices.push_back(readThreeNumbers(reader.line, pos));
    }
    if (!reader.skip(2)) return false;  // closing brace, MESH_FACE_LIST

    for (long long f = 0; f < object.faceCount; ++f) {
        if (!reader.next()) return false;
        const std::string& line = reader.line;
        size_t pos = 0;
        Corners corners;
        skipPastColon(line, pos);  // behind the face number
        for (long long& corner : corners) {
            skipPastColon(line, pos);  // behind "A", "B", "C"
            corner = digitRun(line, pos);
        }
        object.faces.push_back(corners);
    }

    if (!reader.skip(2)) return false;  // closing brace, MESH_NUMTVERTEX
    object.texVertexCount = lineDigits(reader.line);
    if (!reader.next()) return false;  // MESH_TVERTLIST
    for (long long i = 0; i < object.texVertexCount; ++i) {
        if (!reader.next()) return false;
        size_t pos = 0;
        numberToken(reader.line, pos);
        const float u = numberToken(reader.line, pos);
        const float v = numberToken(reader.line, pos);
        object.texVertices.push_back({u, v});
    }
    if (object.texVertexCount > 0) {
        if (!reader.skip(2)) return false;  // closing brace, MESH_NUMTVFACES
        object.texFaceCount = lineDigits(reader.line);
        if (!reader.next()) return false;  // MESH_TFACELIST
        for (long long i = 0; i < object.texFaceCount; ++i) {
            if (!reader.next()) return false;
            size_t pos = 0;
            digitRun(reader.line, pos);
            Corners corners;
            for (long long& corner : corners) corner = digitRun(reader.line, pos);
            object.texFaces.push_back(corners);
        }
    }

    if (!reader.lastOrNextUntil("\t\t*MESH_NORMALS {")) return false;
    if (!reader.next()) return false;  // the first face normal
    for (long long f = 0; f < object.faceCount; ++f) {
        for (int j = 0; j < 3; ++j) {
            if (!reader.next()) return false;
            size_t pos = 0;
            digitRun(reader.line, pos);
            object.normals.push_back(readThreeNumbers(reader.line, pos));
        }
        if (!reader.next()) return false;  // the next face normal or the closing brace
    }

    if (!reader.lastOrNextUntil("\t}")) return false;
    if (!reader.skip(4)) return false;  // three shadow and blur lines, then MATERIAL_REF
    object.materialIndex = lineDigits(reader.line);
    return true;
}

// Why an object read in full still cannot be drawn, or null when it can.
const char* objectFault(const AseObject& object, int baseSlot) {
    if (object.texVertexCount == 0) return "no texture vertices";
    if (object.texFaceCount < object.faceCount) return "fewer texture faces than faces";
    for (const Corners& face : object.faces)
        for (long long corner : face)
            if (corner >= object.vertexCount) return "corner outside the vertex list";
    for (long long f = 0; f < object.faceCount; ++f)
        for (long long corner : object.texFaces[f])
            if (corner >= object.texVertexCount) return "texture corner outside the texture vertex list";
    if (baseSlot + object.materialIndex >= textureSlotCount) return "material outside the texture slots";
    const long long newVertices = 3 * object.faceCount;
    if (newVertices > std::numeric_limits<std::int32_t>::max() - static_cast<long long>(vertexPool.vertexCount))
        return "too many vertices";
    return nullptr;
}

struct BoundingBox {
    float minX = 1000, minY = 1000, maxX = -1000, maxY = -1000;
};

// Appends the object's faces to the pool as plain triangles and returns their range.
MeshRange appendObject(const AseObject& object, float scale, int baseSlot, BoundingBox& box) {
    static const float unitCorners[3][2] = {{0, 0}, {1, 0}, {1, 1}};
    MeshRange range;
    range.vertexCount = static_cast<std::int32_t>(3 * object.faceCount);
    range.textureSlot = static_cast<std::int32_t>(baseSlot + object.materialIndex);
    range.firstVertex = static_cast<std::int32_t>(vertexPool.grow(static_cast<std::uint32_t>(range.vertexCount)));
    for (long long f = 0; f < object.faceCount; ++f) {
        for (int j = 0; j < 3; ++j) {
            const Vector3 p = object.vertices[object.faces[f][j]].scale(scale);
            // The file's up axis is z; the game's is y. The exchange mirrors the model, so the
            // winding of every triangle is reversed, which the startup's front-face culling expects.
            const float position[3] = {p.x, p.z, p.y};
            if (p.x < box.minX) box.minX = p.x;
            if (p.x > box.maxX) box.maxX = p.x;
            if (p.y < box.minY) box.minY = p.y;
            if (p.y > box.maxY) box.maxY = p.y;
            const Vector3& n = object.normals[3 * f + j];
            const float normal[3] = {n.x, n.y, n.z};
            const UV& uv = object.texVertices[object.texFaces[f][j]];
            const float texCoord0[2] = {uv.u, uv.v};
            vertexPool.setVertex(static_cast<std::uint32_t>(range.firstVertex + 3 * f + j), position, normal,
                                 texCoord0, unitCorners[j]);
        }
    }
    return range;
}

void logLine(const std::string& text) { diagnosticLog << text << std::endl; }

// A number in the stream's default format (six significant digits), formatted apart from the
// shared log so that no other writer's stream settings can change it.
std::string logNumber(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

bool loadAseModel(ModelInstance& instance, const char* path, float scale, int lodSlot) {
    const int baseSlot = nextTextureSlot;
    std::vector<MeshRange> ranges;
    BoundingBox box;

    LineReader reader;
    // Only a regular file within the cap is read: a path naming a device or a pipe could block
    // the read for ever, and a huge file fill the memory. A file that cannot be read reads as an
    // empty one.
    {
        std::string text;
        const FileResult read = readDataFile("Model", path, modelFileCap, text);
        reader.opened = read.done();
        if (reader.opened)
            reader.in.str(std::move(text));
        else
            logLine(std::string("Model ") + path + " refused: " +
                    (read.failed() ? read.reason : "missing, unreadable or not a regular file"));
    }
    int objectNumber = 0;
    while (reader.opened && reader.next()) {
        if (reader.line == "*MATERIAL_LIST {") {
            if (!readMaterialList(reader)) break;
        } else if (reader.line == "*GEOMOBJECT {") {
            ++objectNumber;
            AseObject object;
            if (!readObject(reader, object)) {
                logLine(std::string("Model ") + path + ": object " + std::to_string(objectNumber) +
                        " skipped: the file ends inside it");
                break;
            }
            if (const char* fault = objectFault(object, baseSlot)) {
                logLine(std::string("Model ") + path + ": object " + std::to_string(objectNumber) +
                        " skipped: " + fault);
                continue;
            }
            ranges.push_back(appendObject(object, scale, baseSlot, box));
        }
    }

    if (lodSlot == 0) instance.nearRanges = ranges;
    if (lodSlot == 1) instance.farRanges = ranges;

    logLine(path);
    logLine("Nejmensi X : " + logNumber(box.minX));
    logLine("Nejmensi Y : " + logNumber(box.minY));
    logLine("Nejvetsi X : " + logNumber(box.maxX));
    logLine("Nejvetsi Y : " + logNumber(box.maxY));
    logLine("");
    return true;
}
