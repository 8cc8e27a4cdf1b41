// Tests for the terrain: heights from the heightmap, the drawn triangles' planes, the patch order,
// the mirrored copy, refused heightmaps, patch lookup and the view trapezoid.
#include "world/terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/diagnostic_log.h"
#include "common/game_flags.h"
#include "models/vertex_pool.h"
#include "physics/boat.h"
#include "resources/bmp_file.h"
#include "resources/texture_loader.h"
#include "support/restore.h"
#include "support/irregular_paths.h"
#include "support/temp_folder.h"

namespace {

// Builds heightmaps from a formula and checks what loadTerrain makes of them against that same
// formula, through heightAt, the patch lookup and the raw vertex pool. The terrain, the pool, the
// texture slots and the boat are globals that outlive a test, and a load appends its vertices, so
// pool checks start from patchFirstVertex or from a count read before loading. Checks on visible
// patches first set the boat's pose and then call updateVisibility, which refills the list. The
// patch index and inside-triangle tests need no terrain.
constexpr int side = 128;

// The height byte of pixel (c, r): uneven enough that the two triangles of a cell never share a plane.
int heightByte(int c, int r) { return (c * 37 + r * 91 + (c * r) % 17) & 0xFF; }

// Height of grid point (c, r) as the heightmap defines it, including the extra column and row.
float gridHeight(int c, int r) {
    // One running index over the pixels makes column 128 fall on the next row's first pixel: (128,
    // 5) gives 768, which is pixel (0, 6). Row 128, and column 128 of row 127, run past the last
    // pixel, 16383, and take the height of a zero byte.
    const int index = r * side + c;
    if (index >= side * side) return -90.12f;
    // A byte step is 2 units of height. Pixel (5, 9) has byte 247, so its height is 494 - 90.12 =
    // 403.88.
    return heightByte(index % side, index / side) * 2.0f - 90.12f;
}

// Writes a 128 x 128 heightmap whose first byte per pixel is heightByte and whose other two bytes
// differ from it, so only the first byte can give the heights.
std::string writeHeightmap(const TempFolder& folder, const std::string& name) {
    std::vector<std::uint8_t> bgr(side * side * 3);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            std::uint8_t* p = &bgr[(r * side + c) * 3];
            p[0] = static_cast<std::uint8_t>(heightByte(c, r));
            // 255 - b never equals b, as 255 is odd, and an exclusive-or with a non-zero constant
            // always changes the byte.
            p[1] = static_cast<std::uint8_t>(255 - p[0]);
            p[2] = static_cast<std::uint8_t>(p[0] ^ 0x5A);
        }
    const std::string path = folder.file(name);
    // An ASSERT cannot be used here, because it returns without a value and this function returns
    // a string.
    EXPECT_TRUE(writeBitmap(path, side, side, bgr));
    return path;
}

// Loads the standard fixture terrain with a small colour texture.
void loadFixtureTerrain(const TempFolder& folder) {
    const std::string heightmap = writeHeightmap(folder, "heightmap.bmp");
    const std::string colour = folder.file("colour.bmp");
    ASSERT_TRUE(writeBitmap(colour, 4, 4, std::vector<std::uint8_t>(4 * 4 * 3, 90)));
    ASSERT_TRUE(loadTerrain(heightmap.c_str(), colour.c_str()));
    // The return value does not prove that a terrain is there, since loadTerrain also returns true
    // for a refused heightmap; only this flag tells. A failed ASSERT leaves just this helper, not
    // the test that called it.
    ASSERT_TRUE(terrain.loaded);
}

// A vertex takes three consecutive floats: x, height, z. The index is widened before it is
// multiplied.
const float* poolPosition(std::uint32_t vertex) { return &vertexPool.positions[size_t(vertex) * 3]; }

TEST(TerrainTest, GridPointsTakeTheFirstPixelByte) {
    TempFolder folder;
    loadFixtureTerrain(folder);
    struct Case {
        int c, r;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {0, 1}, {5, 9}, {127, 0}, {0, 127}, {64, 100}, {127, 127}};
    for (const Case& g : cases)
        EXPECT_FLOAT_EQ(heightAt(64.0f * g.c, 64.0f * g.r), gridHeight(g.c, g.r)) << g.c << ", " << g.r;

    // The extra column takes the next row's first pixel and the extra row reads zero, as the
    // pool's vertices of the last cells show.
    for (int r = 0; r < side; r += 21) {
        // A row of the map has 32 patches of 4 x 4 cells, so + 31 picks the eastmost patch. For r
        // = 21 that is patch 5 * 32 + 31 = 191, and the cell is number 1 * 4 + 3 = 7 in it, 42
        // vertices after the patch's first. Steps of 21 end at r = 126, so row r + 1 is still on
        // the picture.
        const int patch = (r / 4) * 32 + 31;
        const std::uint32_t cell = terrain.patchFirstVertex[patch] + ((r % 4) * 4 + 3) * 6;
        // Vertex 1 of a cell is its corner (c + 1, r), here on the extra column at 128 * 64 =
        // 8192.
        EXPECT_FLOAT_EQ(poolPosition(cell + 1)[0], 8192.0f);
        EXPECT_FLOAT_EQ(poolPosition(cell + 1)[1], heightByte(0, r + 1) * 2.0f - 90.12f) << "row " << r;
    }
    for (int c = 0; c < side; c += 19) {
        // The last patch row and, within it, the last cell row, whose vertex 2, the corner (c, r +
        // 1), lies on the extra row 128.
        const int patch = 31 * 32 + c / 4;
        const std::uint32_t cell = terrain.patchFirstVertex[patch] + (3 * 4 + c % 4) * 6;
        EXPECT_FLOAT_EQ(poolPosition(cell + 2)[2], 8192.0f);
        EXPECT_FLOAT_EQ(poolPosition(cell + 2)[1], -90.12f) << "column " << c;
    }
}

TEST(TerrainTest, ExtremeBytesGiveTheHeightRange) {
    TempFolder folder;
    struct Case {
        std::uint8_t byte;
        float height;
    };
    const Case cases[] = {{0, -90.12f}, {255, 419.88f}, {45, -0.12f}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bgr(side * side * 3, 7);
        // Only the very first byte varies. The rest stay 7, a height of -76.12, so reading another
        // byte or pixel would show at once.
        bgr[0] = c.byte;
        const std::string path = folder.file("extreme.bmp");
        ASSERT_TRUE(writeBitmap(path, side, side, bgr));
        // No colour picture of this name exists in the folder; the heights load without it.
        loadTerrain(path.c_str(), "none.bmp");
        EXPECT_NEAR(heightAt(0, 0), c.height, 1e-4f) << int(c.byte);
    }
}

TEST(TerrainTest, HeightsFollowTheDrawnTriangleOnEachSideOfTheDiagonal) {
    TempFolder folder;
    loadFixtureTerrain(folder);
    struct Case {
        int c, r;
        float fx, fz;  // offsets inside the cell, in cells
    };
    // The cases lie on both sides of the diagonal and on it, where fx + fz is 1. Those in column
    // or row 127 also lean on the extra column and row.
    const Case cases[] = {
        {3, 4, 0.25f, 0.5f},   {3, 4, 0.75f, 0.5f},  {3, 4, 0.5f, 0.5f},    {3, 4, 0.99f, 0.99f},
        {60, 7, 0.1f, 0.1f},   {60, 7, 0.9f, 0.2f},  {60, 7, 0.3f, 0.95f},  {60, 7, 0.6f, 0.6f},
        {127, 127, 0.2f, 0.3f}, {127, 127, 0.8f, 0.7f}, {127, 5, 0.6f, 0.9f}, {8, 127, 0.9f, 0.6f},
    };
    for (const Case& k : cases) {
        const float y00 = gridHeight(k.c, k.r), y10 = gridHeight(k.c + 1, k.r);
        const float y01 = gridHeight(k.c, k.r + 1), y11 = gridHeight(k.c + 1, k.r + 1);
        // First triangle (c, r), (c + 1, r), (c, r + 1); second (c + 1, r), (c + 1, r + 1), (c, r + 1).
        const float expected = k.fx + k.fz <= 1 ? y00 + (y10 - y00) * k.fx + (y01 - y00) * k.fz
                                                : y11 + (y11 - y01) * (k.fx - 1) + (y11 - y10) * (k.fz - 1);
        const float x = 64.0f * (k.c + k.fx), z = 64.0f * (k.r + k.fz);
        EXPECT_NEAR(heightAt(x, z), expected, 0.01f) << k.c << ", " << k.r << " at " << k.fx << ", " << k.fz;
    }
    // On the diagonal both planes agree: the centre is the mean of its two ends.
    EXPECT_NEAR(heightAt(64 * 3.5f, 64 * 4.5f), (gridHeight(4, 4) + gridHeight(3, 5)) / 2, 0.01f);
}

TEST(TerrainTest, OutsideTheMapOrWithoutTerrainTheHeightIsMinusNine) {
    TempFolder folder;
    loadFixtureTerrain(folder);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, z;
    };
    // The far edge 8192 counts as outside while 0 counts as inside. -0.5 matters because a cast to
    // int would turn it into cell 0, and NaN because every ordered comparison with it is false.
    const Case cases[] = {{-1, 100},   {100, -0.5f}, {8200, 100}, {100, 9000},
                          {8192, 100}, {100, 8192},  {nan, 100},  {100, nan}};
    // An exact comparison works because -9 is a fixed answer, not a computed height. No grid point
    // can have it either: 2b - 90.12 = -9 has no whole b.
    for (const Case& c : cases) EXPECT_EQ(heightAt(c.x, c.z), -9.0f) << c.x << ", " << c.z;
    EXPECT_FLOAT_EQ(heightAt(0, 0), gridHeight(0, 0));
    EXPECT_NE(heightAt(8191.9f, 8191.9f), -9.0f);
}

TEST(TerrainTest, RefusedHeightmapsLeaveAnEmptyTerrain) {
    TempFolder folder;
    const std::string logPath = folder.file("log.txt");
    diagnosticLog.close();
    // Closing a stream that was not open sets its fail bit, so the state is cleared before the log
    // is opened on this test's own file.
    diagnosticLog.clear();
    diagnosticLog.open(logPath, std::ios::out | std::ios::trunc);

    const std::string good = writeHeightmap(folder, "good.bmp");
    std::ifstream in(good, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string goodBytes = bytes.str();
    std::string eightBit = goodBytes;
    // Offset 28 of a BMP file holds the bits per pixel.
    eightBit[28] = 8;
    std::string wide = goodBytes;
    // The width is little-endian from offset 18, so a 1 in its second byte adds 256 to 128. The
    // pixel data is then too short as well, but the log line expected below names the size, so the
    // size has to be reported first.
    wide[19] = 1;  // width 384

    ASSERT_TRUE(writeBitmap(folder.file("small.bmp"), 64, 64, std::vector<std::uint8_t>(64 * 64 * 3, 200)));
    ASSERT_TRUE(writeBitmap(folder.file("short.bmp"), 128, 64, std::vector<std::uint8_t>(128 * 64 * 3, 200)));
    struct Case {
        const char* name;
        std::string path;
        const char* logged;  // what the log line says after the path
    };
    // The order counts: the log lines are matched to these cases by index. The cut files miss
    // their limit by a single byte, 53 of the 54 header bytes and one byte less than the full
    // pixel data.
    const Case cases[] = {
        {"missing", folder.file("missing.bmp"), " refused: missing, unreadable or not a regular file"},
        {"FIFO", irregularPaths(folder)[0].path, " refused: missing, unreadable or not a regular file"},
        {"short header", folder.write("header.bmp", goodBytes.substr(0, 53)), " refused: shorter than a BMP header"},
        {"8 bits per pixel", folder.write("eight.bmp", eightBit), " refused: not 24 bits per pixel"},
        {"short pixel data", folder.write("cut.bmp", goodBytes.substr(0, goodBytes.size() - 1)),
         " refused: file shorter than the pixel data its header claims"},
        {"64 x 64", folder.file("small.bmp"), " is 64 x 64 pixels, not 128 x 128"},
        {"128 x 64", folder.file("short.bmp"), " is 128 x 64 pixels, not 128 x 128"},
        {"384 x 128", folder.write("wide.bmp", wide), " is 384 x 128 pixels, not 128 x 128"},
    };
    // The boat stands mid-map, a pose from which a loaded terrain has patches in view, so an empty
    // list below comes from the refusal and not from the view.
    playerBoat.position = Vector3(4096, 0, 4096);
    playerBoat.orientation = Vector3(0, 0, 0);
    const Restore<bool> game(inGame);
    inGame = false;
    for (const Case& c : cases) {
        // A good terrain first, so a refusal must also clear what was there.
        loadTerrain(good.c_str(), "none.bmp");
        ASSERT_TRUE(terrain.loaded);
        // Read after the good load, which itself adds vertices and may take texture slots; the
        // refused load must add none.
        const std::uint32_t vertices = vertexPool.vertexCount;
        const int slot = nextTextureSlot;
        // The good heightmap serves as a readable colour picture, so an unchanged slot count shows
        // that a refusal comes before any texture is loaded. The call still returns true.
        EXPECT_TRUE(loadTerrain(c.path.c_str(), good.c_str())) << c.name;
        EXPECT_FALSE(terrain.loaded) << c.name;
        EXPECT_EQ(vertexPool.vertexCount, vertices) << c.name;
        EXPECT_EQ(nextTextureSlot, slot) << c.name;
        EXPECT_EQ(heightAt(64, 64), -9.0f) << c.name;
        updateVisibility();
        EXPECT_TRUE(terrain.visiblePatches.empty()) << c.name;
    }
    // Closing writes out what the stream still buffers, so the file is complete when it is read
    // back.
    diagnosticLog.close();
    // One line per refused heightmap; the pictures that the good loads miss are logged too.
    std::ifstream log(logPath);
    std::vector<std::string> terrainLines;
    for (std::string line; std::getline(log, line);)
        if (line.rfind("Terrain ", 0) == 0) terrainLines.push_back(line);
    // Stops the test on a wrong count, since the loop below indexes both lists together.
    ASSERT_EQ(terrainLines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(terrainLines[i], "Terrain " + cases[i].path + cases[i].logged + ": no terrain loaded");
}

TEST(TerrainTest, HeightmapPixelsStartAtTheHeaderOffset) {
    TempFolder folder;
    const std::string plain = writeHeightmap(folder, "plain.bmp");
    std::ifstream in(plain, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // A 124-byte information header puts the pixels at byte 138, as drawing tools write them.
    std::string tool = bytes.str();
    // The two plain headers take 14 + 40 = 54 bytes, and 84 more make 138. A reader that always
    // started at byte 54 would take the filler for its first 28 pixels.
    tool.insert(54, std::string(84, '\x33'));
    // Offset 10 holds where the pixels start and offset 14 the size of the information header.
    // Both values fit in the low byte, so the other bytes stay zero.
    tool[10] = char(138);
    tool[14] = char(124);
    const std::string toolPath = folder.write("tool.bmp", tool);

    playerBoat.position = Vector3(4096, 0, 4096);
    inGame = false;
    loadTerrain(plain.c_str(), "none.bmp");
    ASSERT_TRUE(terrain.loaded);
    // A copy, because the next load replaces the terrain's own list.
    const std::vector<float> plainTriangles = terrain.trianglePositions;
    loadTerrain(toolPath.c_str(), "none.bmp");
    ASSERT_TRUE(terrain.loaded);
    EXPECT_TRUE(terrain.trianglePositions == plainTriangles);
    // Two equal loads could still be equally wrong, so one height is also checked against the
    // formula.
    EXPECT_FLOAT_EQ(heightAt(0, 0), gridHeight(0, 0));
}

TEST(TerrainTest, PatchesCellsAndTheMirroredCopyFollowTheirLayout) {
    TempFolder folder;
    const int slotBefore = nextTextureSlot;
    // Earlier loads may have left vertices in the pool, so the layout is checked relative to this
    // count.
    const std::uint32_t start = vertexPool.vertexCount;
    loadFixtureTerrain(folder);
    EXPECT_EQ(terrain.textureSlot, slotBefore);
    EXPECT_GE(nextTextureSlot, slotBefore + 1);  // the colour texture; detail and water if present
    EXPECT_EQ(terrain.normalCopyStart, start);
    // 98304 is 128 * 128 cells times 6 vertices, or 1024 patches times 96.
    EXPECT_EQ(terrain.mirroredCopyStart, start + 98304u);
    EXPECT_EQ(vertexPool.vertexCount, start + 2 * 98304u);
    EXPECT_EQ(terrain.triangleCount, 128u * 128u * 2u);

    const float detail[6][2] = {{0, 0}, {5, 0}, {0, 5}, {5, 0}, {5, 5}, {0, 5}};
    // Corners of a cell's two triangles in vertex order, as column and row steps; the detail
    // coordinates above are the same steps times five.
    const int corner[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
    for (int p : {0, 1, 31, 32, 500, 1023}) {
        EXPECT_EQ(terrain.patchFirstVertex[p], int(start) + 96 * p);
        for (int cell : {0, 3, 4, 9, 15}) {
            // Patch 500 is column 20 of patch row 15, so its cell 9 is grid cell (81, 62) and
            // starts at vertex start + 48000 + 54. Patch 31 with cell 3 and patch 1023 with cell
            // 15 reach the extra column.
            const int c = (p % 32) * 4 + cell % 4, r = (p / 32) * 4 + cell / 4;
            for (int k = 0; k < 6; ++k) {
                const std::uint32_t v = terrain.patchFirstVertex[p] + cell * 6 + k;
                const int gc = c + corner[k][0], gr = r + corner[k][1];
                const float* position = poolPosition(v);
                EXPECT_FLOAT_EQ(position[0], 64.0f * gc);
                EXPECT_FLOAT_EQ(position[1], gridHeight(gc, gr));
                EXPECT_FLOAT_EQ(position[2], 64.0f * gr);
                EXPECT_FLOAT_EQ(vertexPool.texCoords0[v * 2], gc / 128.0f);
                EXPECT_FLOAT_EQ(vertexPool.texCoords0[v * 2 + 1], gr / 128.0f);
                EXPECT_EQ(vertexPool.texCoords1[v * 2], detail[k][0]);
                EXPECT_EQ(vertexPool.texCoords1[v * 2 + 1], detail[k][1]);
                for (int i = 0; i < 3; ++i) EXPECT_EQ(vertexPool.normals[v * 3 + i], 0.0f);

                const std::uint32_t m = v + 98304;
                EXPECT_EQ(poolPosition(m)[0], position[0]);
                // The mirrored copy is never above the water level: a height of 403.88 becomes
                // -403.88, while a sea floor at -90.12 stays where it is.
                EXPECT_EQ(poolPosition(m)[1], -std::fabs(position[1]));
                EXPECT_EQ(poolPosition(m)[2], position[2]);
                EXPECT_EQ(vertexPool.texCoords0[m * 2], vertexPool.texCoords0[v * 2]);
                EXPECT_EQ(vertexPool.texCoords1[m * 2 + 1], vertexPool.texCoords1[v * 2 + 1]);
            }
        }
    }
}

TEST(TerrainTest, PatchIndexIsRowTimes32PlusColumnAndStaysInTheGrid) {
    struct Case {
        float x, z;
        int patch;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A patch is 4 * 64 = 256 units wide, so (4096, 3584) is column 16, row 14. Column and row are
    // limited to 0..31 separately, and a NaN counts as 0 on its own axis only: (NaN, 300) is still
    // row 1, patch 32.
    const Case cases[] = {
        {0, 0, 0},         {255.9f, 0, 0},       {256, 0, 1},     {0, 256, 32},     {4096, 3584, 14 * 32 + 16},
        {8191, 8191, 1023}, {8192, 8192, 1023},  {-5, 100, 0},    {300, -300, 1},   {90000, 10, 31},
        {10, 90000, 992},  {nan, 300, 32},       {300, nan, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(patchIndexAt(c.x, c.z), c.patch) << c.x << ", " << c.z;
}

TEST(TerrainTest, StrictInsideTestLeavesEdgesAndCornersOut) {
    const float a[2] = {0, 0}, b[2] = {10, 0}, c[2] = {0, 10};
    struct Case {
        float x, z;
        bool inside;
    };
    // Inside means x > 0, z > 0 and x + z < 10: (4.9, 4.9) sums to 9.8 and passes, (5, 5) lies on
    // the long edge and fails.
    const Case cases[] = {
        {2, 2, true},  {0.01f, 0.01f, true}, {4.9f, 4.9f, true}, {0, 0, false},   {10, 0, false},
        {5, 0, false}, {0, 5, false},        {5, 5, false},      {6, 6, false},   {-1, 2, false},
        {2, -1, false}, {-2, -2, false},     {20, 20, false},    {11, -1, false},
    };
    for (const Case& k : cases) {
        const float q[2] = {k.x, k.z};
        EXPECT_EQ(strictlyInsideTriangle(a, b, c, q), k.inside) << k.x << ", " << k.z;
        // Starting from another corner keeps the winding and must not change the answer.
        EXPECT_EQ(strictlyInsideTriangle(c, a, b, q), k.inside) << "rotated " << k.x << ", " << k.z;
    }
    // All three corners and the point lie on one line, so there is no inside to be in.
    const float d[2] = {20, 0};
    const float q[2] = {5, 0};
    EXPECT_FALSE(strictlyInsideTriangle(a, b, d, q)) << "flat triangle";
}

TEST(TerrainTest, VisiblePatchesLieInsideTheViewTrapezoid) {
    TempFolder folder;
    loadFixtureTerrain(folder);
    const Restore<bool> game(inGame);
    inGame = false;
    playerBoat.position = Vector3(4096, 0, 4096);
    playerBoat.orientation = Vector3(0, 0, 0);
    updateVisibility();

    struct Case {
        float x, z;  // a patch corner
        bool visible;
    };
    // Heading 0 looks along -z; the sides pass (1480, 0) and (6712, 0), the back edge lies at z 4529.
    const Case cases[] = {
        {4096, 3584, true}, {4096, 5120, false}, {4096, 4352, true}, {4096, 4608, false},
        {1536, 0, true},    {1280, 0, false},    {6656, 0, true},    {6912, 0, false},
        {0, 0, false},      {4096, 7936, false},
    };
    for (const Case& c : cases) {
        const int patch = patchIndexAt(c.x, c.z);
        bool found = false;
        for (const VisiblePatch& v : terrain.visiblePatches) {
            if (v.patch != patch) continue;
            found = true;
            // The distance runs from the boat to that same corner, 512 for (4096, 3584).
            EXPECT_NEAR(v.distance, std::hypot(4096 - c.x, 4096 - c.z), 0.01f);
        }
        EXPECT_EQ(found, c.visible) << c.x << ", " << c.z;
    }
    // Strictly rising numbers show that the list is in patch order, not by distance, and holds no
    // patch twice.
    for (size_t i = 1; i < terrain.visiblePatches.size(); ++i)
        EXPECT_LT(terrain.visiblePatches[i - 1].patch, terrain.visiblePatches[i].patch);
    // Corner 1 is 10000 units from the boat, 30 degrees to the right of its heading: 10000 * sin
    // 30 = 5000 and 10000 * cos 30 = 8660.25. Corner 2 is 500 units away on the same side, but
    // behind the boat.
    EXPECT_NEAR(terrain.viewQuad[1][0], 4096 + 5000, 0.1f);
    EXPECT_NEAR(terrain.viewQuad[1][1], 4096 - 8660.25f, 0.1f);
    EXPECT_NEAR(terrain.viewQuad[2][0], 4096 + 250, 0.01f);
    EXPECT_NEAR(terrain.viewQuad[2][1], 4096 + 433.01f, 0.01f);

    // Looking away from the map from outside it, no corner is in view.
    playerBoat.position = Vector3(-20000, 0, -20000);
    updateVisibility();
    // The list was filled by the first update, so this also shows that an update drops the old
    // entries.
    EXPECT_TRUE(terrain.visiblePatches.empty());
}

}  // namespace
