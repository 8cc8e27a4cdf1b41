// Tests for the ASE loader: the recognised lines, the counted line order, the conversion into the
// vertex pool, the material slots, the load slots, the log and files that are cut off or malformed.
#include "models/ase_loader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/diagnostic_log.h"
#include "models/vertex_pool.h"
#include "resources/bmp_file.h"
#include "resources/texture_loader.h"
#include "support/data_folders.h"
#include "support/irregular_paths.h"
#include "support/temp_folder.h"

namespace {

using Triple = std::array<float, 3>;
using Corners = std::array<int, 3>;

// One mesh object as the exporter writes it; the defaults are a two-face quad.
struct ObjectShape {
    // A quad of 10 by 20 with its last corner raised by 5. Tests replace literal pieces of the
    // text made from these defaults, such as the line of vertex 1 with its 10.0000, so a changed
    // default needs those strings changed with it.
    std::vector<Triple> vertices = {{0, 0, 0}, {10, 0, 0}, {10, 20, 0}, {0, 20, 5}};
    // Two faces of three corners make six pool vertices, the 6 that many of the tests count in.
    std::vector<Corners> faces = {{0, 1, 2}, {0, 2, 3}};
    std::vector<std::array<float, 2>> texVertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Kept apart from faces, so a test can give a texture face its own corners or write fewer
    // texture faces than faces.
    std::vector<Corners> texFaces = {{0, 1, 2}, {0, 2, 3}};
    // The loaded range's texture slot is the next free slot at the start of the load plus this
    // number.
    int materialRef = 0;
    // Normal of face f, corner j.
    Triple normal(int f, int j) const { return {0.25f * f, 0.5f * j, 1.0f}; }
};

// Fixed at four decimals, so a fixture value needs no more than that to come back unchanged, and
// text to be replaced must be spelled the same way: 10 is "10.0000".
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

// Writes one material for each entry. The indentation matters, since the loader recognises the
// list line and each material's map line only with their exact tabs.
std::string materialList(const std::vector<std::string>& bitmaps) {
    std::string s = "*MATERIAL_LIST {\n\t*MATERIAL_COUNT " + std::to_string(bitmaps.size()) + "\n";
    for (size_t m = 0; m < bitmaps.size(); ++m) {
        s += "\t*MATERIAL " + std::to_string(m) + " {\n";
        s += "\t\t*MATERIAL_NAME \"mat" + std::to_string(m) + "\"\n";
        s += "\t\t*MATERIAL_CLASS \"Standard\"\n";
        s += "\t\t*MAP_DIFFUSE {\n";
        s += "\t\t\t*MAP_NAME \"map\"\n\t\t\t*MAP_CLASS \"Bitmap\"\n\t\t\t*MAP_SUBNO 1\n\t\t\t*MAP_AMOUNT 1.0000\n";
        // The entry goes in as it is, with whatever quotes the caller put in it, so a test can
        // also write a line with one quote or with an empty path.
        s += "\t\t\t*BITMAP " + bitmaps[m] + "\n";
        s += "\t\t\t*MAP_TYPE Screen\n\t\t\t*UVW_U_OFFSET 0.0000\n\t\t\t*UVW_V_OFFSET 0.0000\n";
        s += "\t\t\t*UVW_U_TILING 1.0000\n\t\t\t*UVW_V_TILING 1.0000\n";
        s += "\t\t\t*UVW_ANGLE 0.0000\n\t\t}\n\t}\n";
    }
    return s + "}\n";
}

// Writes the shape without checking it: the counts come from the list sizes, while corners may
// point outside the lists. A count that disagrees with its list has to be made afterwards with
// replaced().
std::string objectText(const ObjectShape& o) {
    std::string s = "*GEOMOBJECT {\n\t*NODE_NAME \"Box01\"\n\t*NODE_TM {\n\t\t*TM_ROW0 1.0000\t0.0000\t0.0000\n\t}\n";
    s += "\t*MESH {\n\t\t*TIMEVALUE 0\n";
    s += "\t\t*MESH_NUMVERTEX " + std::to_string(o.vertices.size()) + "\n";
    s += "\t\t*MESH_NUMFACES " + std::to_string(o.faces.size()) + "\n";
    s += "\t\t*MESH_VERTEX_LIST {\n";
    for (size_t i = 0; i < o.vertices.size(); ++i)
        s += "\t\t\t*MESH_VERTEX    " + std::to_string(i) + "\t" + number(o.vertices[i][0]) + "\t" +
             number(o.vertices[i][1]) + "\t" + number(o.vertices[i][2]) + "\n";
    s += "\t\t}\n\t\t*MESH_FACE_LIST {\n";
    // The material number on the face line is a constant 7, unlike materialRef, so a loader that
    // took the slot from here would fail the slot checks.
    for (size_t f = 0; f < o.faces.size(); ++f)
        s += "\t\t\t*MESH_FACE    " + std::to_string(f) + ":    A:    " + std::to_string(o.faces[f][0]) +
             " B:    " + std::to_string(o.faces[f][1]) + " C:    " + std::to_string(o.faces[f][2]) +
             " AB:    1 BC:    1 CA:    0\t *MESH_SMOOTHING 1 \t*MESH_MTLID 7\n";
    s += "\t\t}\n\t\t*MESH_NUMTVERTEX " + std::to_string(o.texVertices.size()) + "\n\t\t*MESH_TVERTLIST {\n";
    for (size_t i = 0; i < o.texVertices.size(); ++i)
        s += "\t\t\t*MESH_TVERT " + std::to_string(i) + "\t" + number(o.texVertices[i][0]) + "\t" +
             number(o.texVertices[i][1]) + "\t0.0000\n";
    s += "\t\t}\n";
    // The exporter leaves out the texture face block of an object without texture vertices.
    if (!o.texVertices.empty()) {
        // This count is that of the texture faces alone, so a shape with one of them dropped
        // states 2 faces and 1 texture face.
        s += "\t\t*MESH_NUMTVFACES " + std::to_string(o.texFaces.size()) + "\n\t\t*MESH_TFACELIST {\n";
        for (size_t f = 0; f < o.texFaces.size(); ++f)
            s += "\t\t\t*MESH_TFACE " + std::to_string(f) + "\t" + std::to_string(o.texFaces[f][0]) + "\t" +
                 std::to_string(o.texFaces[f][1]) + "\t" + std::to_string(o.texFaces[f][2]) + "\n";
        s += "\t\t}\n";
    }
    s += "\t\t*MESH_NUMCVERTEX 0\n\t\t*MESH_NORMALS {\n";
    // Normals follow the faces, three to a face, and not the vertex list: a vertex shared by two
    // faces gets a separate normal in each.
    for (size_t f = 0; f < o.faces.size(); ++f) {
        s += "\t\t\t*MESH_FACENORMAL " + std::to_string(f) + "\t0.0000\t0.0000\t1.0000\n";
        for (int j = 0; j < 3; ++j) {
            const Triple n = o.normal(static_cast<int>(f), j);
            // The number after the keyword is the vertex the corner uses; the normal itself
            // depends only on face and corner, so a normal stored at the wrong corner shows up.
            s += "\t\t\t\t*MESH_VERTEXNORMAL " + std::to_string(o.faces[f][j]) + "\t" + number(n[0]) + "\t" +
                 number(n[1]) + "\t" + number(n[2]) + "\n";
        }
    }
    // The single-tab brace closes the mesh. One test spoils exactly this line, finding it by the
    // PROP_MOTIONBLUR line that follows.
    s += "\t\t}\n\t}\n\t*PROP_MOTIONBLUR 0\n\t*PROP_CASTSHADOW 1\n\t*PROP_RECVSHADOW 1\n";
    // The material reference comes after the mesh, so the loader learns an object's slot only once
    // its geometry has gone by. The closing brace is the last two bytes, which the cut-off test
    // relies on.
    s += "\t*MATERIAL_REF " + std::to_string(o.materialRef) + "\n}\n";
    return s;
}

// Lines the loader has to pass over before the first object, among them a block with its own
// closing brace.
const std::string fileHead = "*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"export\"\n*SCENE {\n\t*SCENE_FIRSTFRAME 0\n}\n";

// Replaces the first occurrence of from, which the test expects to be there.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT_NE reports a failure but lets the function go on, and replacing at npos would throw;
    // without this guard one wrong pattern would end the test with an exception.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Positions and normals lie flat in the pool, three floats a vertex, so vertex 2 starts at element
// 6. The index is not checked.
std::array<float, 3> poolTriple(const std::vector<float>& array, int vertex) {
    return {array[vertex * 3], array[vertex * 3 + 1], array[vertex * 3 + 2]};
}

// Both sets of texture coordinates take two floats a vertex.
std::array<float, 2> poolPair(const std::vector<float>& array, int vertex) {
    return {array[vertex * 2], array[vertex * 2 + 1]};
}

// Loads text written as a fixture into a fresh instance's near slot.
ModelInstance loadText(const TempFolder& folder, const std::string& text, float scale = 1.0f) {
    // Each call writes the same file name again. The vertex pool is not emptied between loads,
    // which is why the tests compare its count with the one before.
    const std::string path = folder.write("model.ASE", text);
    ModelInstance instance;
    // The load returns true for malformed text as well, so the callers judge the outcome by the
    // ranges and the pool.
    EXPECT_TRUE(loadAseModel(instance, path.c_str(), scale, 0));
    return instance;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each case spoils one line of a good object and expects the whole object to vanish, not just the
// block under that line. A carriage return at the line end is the one change that is accepted.
TEST(AseLoaderTest, RecognisedLinesMustMatchExactly) {
    TempFolder folder;
    const std::string good = fileHead + objectText(ObjectShape());
    struct Case {
        const char* name;
        std::string text;
        size_t objects;
    };
    const Case cases[] = {
        {"as exported", good, 1},
        {"CR LF line ends", replaced(good, "*GEOMOBJECT {\n", "*GEOMOBJECT {\r\n"), 1},
        {"blank after the object line", replaced(good, "*GEOMOBJECT {\n", "*GEOMOBJECT { \n"), 0},
        {"tab before the object line", replaced(good, "*GEOMOBJECT {\n", "\t*GEOMOBJECT {\n"), 0},
        {"mesh line indented twice", replaced(good, "\t*MESH {\n", "\t\t*MESH {\n"), 0},
        {"vertex list line with a blank", replaced(good, "\t\t*MESH_VERTEX_LIST {\n", "\t\t*MESH_VERTEX_LIST  {\n"), 0},
        {"normals line indented three times", replaced(good, "\t\t*MESH_NORMALS {\n", "\t\t\t*MESH_NORMALS {\n"), 0},
        {"mesh end with a blank", replaced(good, "\t}\n\t*PROP_MOTIONBLUR", "\t} \n\t*PROP_MOTIONBLUR"), 0},
    };
    for (const Case& c : cases) {
        const std::uint32_t before = vertexPool.vertexCount;
        const ModelInstance instance = loadText(folder, c.text);
        EXPECT_EQ(instance.nearRanges.size(), c.objects) << c.name;
        // An object that is dropped must leave nothing behind in the pool either: 0 objects, 0 new
        // vertices.
        EXPECT_EQ(vertexPool.vertexCount - before, 6 * c.objects) << c.name;
    }
}

// Follows every corner of two faces from the file into the pool, with numbers that differ enough
// to show a wrong index, scale or axis.
TEST(AseLoaderTest, TurnsFacesIntoScaledTrianglesWithYAndZExchanged) {
    TempFolder folder;
    ObjectShape shape;
    // Vertex 5 is used by both faces. At scale 2 it becomes (-21, 40, 6.5), and with y and z
    // exchanged it is stored as (-21, 6.5, 40).
    shape.vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {0, 0, 0}, {0, 0, 0}, {-10.5f, 20, 3.25f}};
    shape.faces = {{0, 5, 3}, {5, 1, 2}};
    shape.texVertices = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}};
    // Other indices than in faces, so texture coordinates looked up by the position corner would
    // come out wrong.
    shape.texFaces = {{3, 2, 1}, {0, 3, 2}};
    // The face line's spacing varies between exporters; only the colons and digit runs count.
    std::string text = replaced(fileHead + objectText(shape), "*MESH_FACE    0:    A:    0 B:    5 C:    3",
                                "*MESH_FACE 0:A: 0  B:5 C:        3");
    // Vertices are numbered by their place in the list, whatever index the line gives.
    text = replaced(text, "*MESH_VERTEX    5\t", "*MESH_VERTEX    0\t");

    const std::uint32_t before = vertexPool.vertexCount;
    const ModelInstance instance = loadText(folder, text, 2.0f);
    ASSERT_EQ(instance.nearRanges.size(), 1u);
    const MeshRange range = instance.nearRanges[0];
    // Earlier loads leave their vertices in the pool, so the range has to start at the count
    // before this load, not at 0.
    EXPECT_EQ(range.firstVertex, static_cast<int>(before));
    EXPECT_EQ(range.vertexCount, 6);
    EXPECT_EQ(vertexPool.vertexCount, before + 6);

    // In face order, corners unshared: face 0 is vertices 0, 5, 3 and face 1 is 5, 1, 2. Had the
    // loader used the written index, the last vertex line would have overwritten vertex 0 and the
    // first entry would not be (2, 6, 4).
    const Triple positions[6] = {{2, 6, 4}, {-21, 6.5f, 40}, {0, 0, 0}, {-21, 6.5f, 40}, {8, 12, 10}, {14, 18, 16}};
    const std::array<float, 2> uv0[6] = {{0.7f, 0.8f}, {0.5f, 0.6f}, {0.3f, 0.4f},
                                         {0.1f, 0.2f}, {0.7f, 0.8f}, {0.5f, 0.6f}};
    // The second set is not in the file: every face gets the same three pairs by corner, whatever
    // its own texture vertices are.
    const std::array<float, 2> uv1[3] = {{0, 0}, {1, 0}, {1, 1}};
    for (int k = 0; k < 6; ++k) {
        // The pool vertex k of the range is corner k % 3 of face k / 3; k = 4 is corner 1 of face
        // 1.
        const int v = range.firstVertex + k;
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(poolTriple(vertexPool.positions, v)[i], positions[k][i]) << k;
        // Normals are stored as read: neither exchanged nor scaled.
        const Triple n = shape.normal(k / 3, k % 3);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(poolTriple(vertexPool.normals, v)[i], n[i]) << k;
        for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(poolPair(vertexPool.texCoords0, v)[i], uv0[k][i]) << k;
        for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(poolPair(vertexPool.texCoords1, v)[i], uv1[k % 3][i]) << k;
    }
}

// Pins down how numbers are cut out of a line. The first number after the keyword is the vertex
// index and is passed over; the next three are x, y and z.
TEST(AseLoaderTest, ReadsNumberTokensAndLineDigitsAsTheExporterWritesThem) {
    TempFolder folder;
    struct Case {
        const char* vertexLine;  // replaces the line of vertex 1
        Triple position;         // of vertex 1 in the pool, y and z exchanged
    };
    // In the first case the letter e ends a token, so x is 1, y is -05 and z is 2.5, and the -3 is
    // left unused. In the third, "1-2" is a single token worth 1 and "3..5" one worth 3, while a
    // lone point gives 0.
    const Case cases[] = {
        {"\t\t\t*MESH_VERTEX    1\t1e-05\t2.5\t-3", {1, 2.5f, -5}},  // no exponents: 1, then -05
        {"\t\t\t*MESH_VERTEX 1 -.5,7.,-", {-0.5f, 0, 7}},           // a lone minus reads as 0
        {"\t\t\t*MESH_VERTEX 1\t1-2\t3..5\t.", {1, 0, 3}},          // the longest leading number
        {"\t\t\t*MESH_VERTEX 1", {0, 0, 0}},                        // missing tokens read as 0
    };
    ObjectShape shape;
    // One face with all its corners on vertex 1, so the first pool vertex of the range shows how
    // that line was read.
    shape.faces = {{1, 1, 1}};
    shape.texFaces = {{0, 0, 0}};
    const std::string good = fileHead + objectText(shape);
    for (const Case& c : cases) {
        // The pattern is the line of vertex 1 as objectText writes it from the defaults.
        const std::string text = replaced(good, "\t\t\t*MESH_VERTEX    1\t10.0000\t0.0000\t0.0000", c.vertexLine);
        const ModelInstance instance = loadText(folder, text);
        ASSERT_EQ(instance.nearRanges.size(), 1u) << c.vertexLine;
        const Triple p = poolTriple(vertexPool.positions, instance.nearRanges[0].firstVertex);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(p[i], c.position[i]) << c.vertexLine << " component " << i;
    }
    // A count line gives all its digits together: "0 2" is two faces, not none.
    ObjectShape two;
    const std::string text = replaced(fileHead + objectText(two), "\t\t*MESH_NUMFACES 2", "\t\t*MESH_NUMFACES 0 2");
    ASSERT_EQ(loadText(folder, text).nearRanges.size(), 1u);
    EXPECT_EQ(loadText(folder, text).nearRanges[0].vertexCount, 6);
}

// Checks two things that are independent of each other: how many pictures are loaded, seen in
// nextTextureSlot, and which slot the object's range names.
TEST(AseLoaderTest, MaterialsFillSlotsFromTheBaseSlot) {
    // The pictures a model names are data files, looked up in the data folders.
    TempFolder folder;
    const DataFolders installed(folder.path, "");
    // Four pixels of three bytes are 12 bytes, a multiple of four, so the bitmap's row needs no
    // padding.
    const std::vector<std::uint8_t> pixels(4 * 3, 128);
    std::filesystem::create_directories(folder.file("data"));
    ASSERT_TRUE(writeBitmap(folder.file("data/a.bmp"), 4, 1, pixels));
    ASSERT_TRUE(writeBitmap(folder.file("data/b.bmp"), 4, 1, pixels));
    // The quotes belong to the strings, since materialList pastes them in unchanged. In b the
    // escaped backslash is a single one in the file.
    const std::string a = "\"data/a.bmp\"";
    const std::string b = "\"data\\b.bmp\"";
    const std::string missing = "\"data/none.bmp\"";

    struct Case {
        const char* name;
        std::vector<std::string> bitmaps;
        bool materialListLast;
        int slotsFilled;
    };
    const Case cases[] = {
        {"two bitmaps, one written with backslashes", {a, b}, false, 2},
        {"material list after the object", {a, b}, true, 2},
        {"a missing bitmap takes no slot", {missing, b}, false, 1},
        {"a bitmap line without two quotes loads nothing", {"\"data/a.bmp", b}, false, 1},
        {"an empty quoted path loads nothing", {"\"\"", a}, false, 1},
        // A model may only name pictures in the data folders.
        {"a picture by its full path takes no slot", {"\"" + folder.file("data/a.bmp") + "\"", b}, false, 1},
        {"nor one that climbs out of data/", {"\"data/../data/a.bmp\"", b}, false, 1},
    };
    for (const Case& c : cases) {
        // Every load moves this global on, so each case sets it again to make the base slot 12.
        nextTextureSlot = 12;
        ObjectShape shape;
        // With reference 1 the expected slot 13 can be told from the base slot itself.
        shape.materialRef = 1;
        const std::string text = c.materialListLast ? fileHead + objectText(shape) + materialList(c.bitmaps)
                                                    : fileHead + materialList(c.bitmaps) + objectText(shape);
        const ModelInstance instance = loadText(folder, text);
        ASSERT_EQ(instance.nearRanges.size(), 1u) << c.name;
        // Base slot 12 plus reference 1, also in the cases where only one picture loaded: a
        // picture that takes no slot does not change the number in the range.
        EXPECT_EQ(instance.nearRanges[0].textureSlot, 13) << c.name;
        EXPECT_EQ(nextTextureSlot, 12 + c.slotsFilled) << c.name;
    }

    // The list's first line and a material's own map line are recognised lines too: a blank or a
    // tab too many hides the list, and a map indented one level deeper (a sub-material's) is passed
    // over, so the first material takes the second one's map and the second runs into the end.
    struct LineCase {
        const char* name;
        const char* from;
        const char* to;
        int slotsFilled;
    };
    const LineCase lineCases[] = {
        {"list line with a blank", "*MATERIAL_LIST {\n", "*MATERIAL_LIST { \n", 0},
        {"list line after a tab", "*MATERIAL_LIST {\n", "\t*MATERIAL_LIST {\n", 0},
        {"first map indented three times", "\t\t*MAP_DIFFUSE {\n", "\t\t\t*MAP_DIFFUSE {\n", 1},
    };
    for (const LineCase& c : lineCases) {
        nextTextureSlot = 12;
        ObjectShape shape;
        shape.materialRef = 1;
        // Only the material list is altered and the object stays good, so its range has to be
        // there in every case.
        const ModelInstance instance =
            loadText(folder, fileHead + objectText(shape) + replaced(materialList({a, b}), c.from, c.to));
        ASSERT_EQ(instance.nearRanges.size(), 1u) << c.name;
        EXPECT_EQ(instance.nearRanges[0].textureSlot, 13) << c.name;
        EXPECT_EQ(nextTextureSlot, 12 + c.slotsFilled) << c.name;
    }
    // The slot counter is shared by the whole process; put it back so that later tests do not
    // start from 12.
    nextTextureSlot = 0;
}

// Load slot 0 fills the near list and 1 the far list; any load into a list replaces what it held.
// The steps build on one another, so their order matters.
TEST(AseLoaderTest, LoadSlotChoosesTheListAndAReloadReplacesIt) {
    TempFolder folder;
    ObjectShape one;
    const std::string twoObjects = folder.write("two.ASE", fileHead + objectText(one) + objectText(one));
    const std::string oneObject = folder.write("one.ASE", fileHead + objectText(one));

    ModelInstance instance;
    instance.position = Vector3(1, 2, 3);
    ASSERT_TRUE(loadAseModel(instance, twoObjects.c_str(), 1.0f, 0));
    ASSERT_TRUE(loadAseModel(instance, oneObject.c_str(), 1.0f, 1));
    EXPECT_EQ(instance.nearRanges.size(), 2u);
    EXPECT_EQ(instance.farRanges.size(), 1u);
    // Objects follow one another in the pool.
    EXPECT_EQ(instance.nearRanges[1].firstVertex, instance.nearRanges[0].firstVertex + 6);

    const std::uint32_t before = vertexPool.vertexCount;
    // Slot 2 belongs to neither list: the vertices still go into the pool, but no range points at
    // them.
    ASSERT_TRUE(loadAseModel(instance, oneObject.c_str(), 1.0f, 2));
    EXPECT_EQ(vertexPool.vertexCount, before + 6);  // loaded all the same
    EXPECT_EQ(instance.nearRanges.size(), 2u);
    EXPECT_EQ(instance.farRanges.size(), 1u);

    ASSERT_TRUE(loadAseModel(instance, oneObject.c_str(), 1.0f, 0));
    ASSERT_EQ(instance.nearRanges.size(), 1u);
    // The pool only grows here: the new range starts after the six vertices of the slot 2 load,
    // and the replaced ranges' vertices are not reused.
    EXPECT_EQ(instance.nearRanges[0].firstVertex, static_cast<int>(before + 6));

    // A file that is not there still returns true and empties the list it was meant for, so the
    // old far ranges do not survive.
    ASSERT_TRUE(loadAseModel(instance, folder.file("missing.ASE").c_str(), 1.0f, 1));
    EXPECT_TRUE(instance.farRanges.empty());

    instance.rotation = Vector3(0, 90, 0);
    // Clears both lists and the rotation but leaves the position as set at the start.
    resetModelInstance(instance);
    EXPECT_TRUE(instance.nearRanges.empty());
    EXPECT_TRUE(instance.farRanges.empty());
    EXPECT_EQ(instance.rotation.y, 0.0f);
    EXPECT_EQ(instance.position.x, 1.0f);
    EXPECT_EQ(instance.position.z, 3.0f);
}

TEST(AseLoaderTest, LogsThePathAndTheScaledGroundBox) {
    TempFolder folder;
    const std::string logPath = folder.file("log.txt");
    // Closing a stream that is not open sets its fail bit, so the state is cleared before the log
    // is opened on the test's own file.
    diagnosticLog.close();
    diagnosticLog.clear();
    diagnosticLog.open(logPath, std::ios::out | std::ios::trunc);

    ObjectShape shape;
    // At scale 2, x runs from 3000 to 5001 and y from -6 to 80. The z of 100 would give 200, which
    // must not appear: the logged Y is the file's y, taken before the exchange.
    shape.vertices = {{1500, -3, 7}, {2500.5f, 12.25f, -9}, {1800, 40, 100}, {1600, 0.5f, 0}};
    const std::string model = folder.write("box.ASE", fileHead + objectText(shape));
    ModelInstance instance;
    loadAseModel(instance, model.c_str(), 2.0f, 0);
    // With no vertex read, the box is logged with its starting values, 1000 for the smallest and
    // -1000 for the largest.
    loadAseModel(instance, folder.file("missing.ASE").c_str(), 1.0f, 0);
    // Closing flushes the stream; the file is read back only after this.
    diagnosticLog.close();

    // Every x lies above 1000, so the smallest x keeps its starting value.
    const std::string expected = model + "\nNejmensi X : 1000\nNejmensi Y : -6\nNejvetsi X : 5001\nNejvetsi Y : 80\n\n" +
                                 "Model " + folder.file("missing.ASE") +
                                 " refused: missing, unreadable or not a regular file\n" + folder.file("missing.ASE") +
                                 "\nNejmensi X : 1000\nNejmensi Y : 1000\nNejvetsi X : -1000\nNejvetsi Y : -1000\n\n";
    EXPECT_EQ(readFile(logPath), expected);
}

// Tries each special path twice, first as the model itself and then as a picture named by a good
// model.
TEST(AseLoaderTest, ModelAndBitmapPathsNamingDevicesPipesOrFoldersReadAsMissing) {
    TempFolder folder;
    const std::vector<IrregularPath> paths = irregularPaths(folder);
    for (const IrregularPath& special : paths) {
        ModelInstance instance;
        // Opening or reading a pipe can block for ever, so the load runs through finishesPromptly
        // and a hang becomes a failed check.
        EXPECT_TRUE(finishesPromptly([&] { loadAseModel(instance, special.path.c_str(), 1.0f, 0); }, paths))
            << special.kind;
        EXPECT_TRUE(instance.nearRanges.empty()) << special.kind;

        nextTextureSlot = 12;
        ObjectShape shape;
        const std::string model = folder.write("model.ASE", fileHead + materialList({"\"" + special.path + "\""}) +
                                                                objectText(shape));
        EXPECT_TRUE(finishesPromptly([&] { loadAseModel(instance, model.c_str(), 1.0f, 0); }, paths))
            << special.kind;
        // The picture is refused but the object is kept. The list was empty after the first load,
        // so this range comes from the second.
        EXPECT_EQ(instance.nearRanges.size(), 1u) << special.kind;
        EXPECT_EQ(nextTextureSlot, 12) << special.kind;
    }
    nextTextureSlot = 0;
}

// Puts each bad object between two good ones, which shows both that it is skipped and whether
// reading goes on after it.
TEST(AseLoaderTest, SkipsObjectsWithIndicesOutsideTheirLists) {
    TempFolder folder;
    ObjectShape good;
    ObjectShape badCorner = good;
    // Four vertices have the indices 0 to 3, so 4 is the first one outside. It stands in the
    // second face, after a good one, and still costs the whole object.
    badCorner.faces[1] = {0, 2, 4};
    ObjectShape badTexCorner = good;
    badTexCorner.texFaces[0] = {0, 4, 1};
    ObjectShape noTexVertices = good;
    noTexVertices.texVertices.clear();
    noTexVertices.texFaces.clear();
    // The stated count drops with the list, so the second face has no texture corners to go with
    // it.
    ObjectShape fewTexFaces = good;
    fewTexFaces.texFaces.pop_back();
    ObjectShape farMaterial = good;
    // With the base slot set to 0 below, this asks for slot 100.
    farMaterial.materialRef = 100;
    ObjectShape noFaces = good;
    noFaces.faces.clear();
    noFaces.texFaces.clear();

    struct Case {
        const char* name;
        std::string middle;  // the object between two good ones
        size_t ranges;
        std::uint32_t vertices;
    };
    // Two ranges with 12 vertices mean that just the middle object was dropped. An object without
    // faces is not an error and keeps a range of 0 vertices. The last count does not fit in 64
    // bits; there the good object after it is lost too, leaving 1 range and 6 vertices.
    const Case cases[] = {
        {"corner outside the vertex list", objectText(badCorner), 2, 12},
        {"texture corner outside the texture vertex list", objectText(badTexCorner), 2, 12},
        {"no texture vertices", objectText(noTexVertices), 2, 12},
        {"fewer texture faces than faces", objectText(fewTexFaces), 2, 12},
        {"material beyond the last texture slot", objectText(farMaterial), 2, 12},
        {"no faces gives an empty range", objectText(noFaces), 3, 12},
        {"vertex count far beyond the file",
         replaced(objectText(good), "*MESH_NUMVERTEX 4", "*MESH_NUMVERTEX 99999999999999999999"), 1, 6},
    };
    nextTextureSlot = 0;
    for (const Case& c : cases) {
        const std::uint32_t before = vertexPool.vertexCount;
        const ModelInstance instance = loadText(folder, fileHead + objectText(good) + c.middle + objectText(good));
        EXPECT_EQ(instance.nearRanges.size(), c.ranges) << c.name;
        EXPECT_EQ(vertexPool.vertexCount - before, c.vertices) << c.name;
        // No range may reach past the end of the pool.
        for (const MeshRange& r : instance.nearRanges) EXPECT_LE(r.firstVertex + r.vertexCount, int(vertexPool.vertexCount));
    }
}

// Loads the same two-object text cut after each of its lines, so every state the reader can be in
// at a line end also meets the end of the file.
TEST(AseLoaderTest, FileCutOffAnywhereKeepsOnlyTheCompleteObjects) {
    TempFolder folder;
    ObjectShape shape;
    const std::string first = fileHead + materialList({"\"none.bmp\""}) + objectText(shape);
    const std::string whole = first + objectText(shape);
    // Cut after every line: the first object counts once its last line is in.
    for (size_t cut = whole.find('\n'); cut != std::string::npos; cut = whole.find('\n', cut + 1)) {
        const std::string text = whole.substr(0, cut + 1);
        // The two bytes taken off are the closing brace and its newline: an object is complete
        // once its MATERIAL_REF line is in. A text cut just before the second object's brace
        // therefore already gives 2.
        const size_t complete = text.size() >= whole.size() - 2 ? 2 : text.size() >= first.size() - 2 ? 1 : 0;
        const std::uint32_t before = vertexPool.vertexCount;
        const ModelInstance instance = loadText(folder, text);
        ASSERT_EQ(instance.nearRanges.size(), complete) << "cut after byte " << cut;
        // An incomplete object must add no vertices, even when the cut falls after its whole mesh
        // but before the material reference.
        ASSERT_EQ(vertexPool.vertexCount - before, 6 * complete) << "cut after byte " << cut;
    }
}

}  // namespace
