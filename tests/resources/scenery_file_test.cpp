// Tests for reading placement lines of the scenery file.
#include "resources/scenery_file.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace {

TEST(SceneryFileTest, ReadsPathsValuesAndGroundHeights) {
    // The members follow the order of the numbers on a line, which puts z before y and the turn
    // about Z before the turn about Y: "1,2,3,4,5,6" gives x 1, z 2, y 3, rx 4, rz 5, ry 6. With
    // onGround set, y holds the number joined to the word auto, or 0 if there is none.
    struct Case {
        const char* line;
        const char* path;
        float x, z;
        bool onGround;
        float y, rx, rz, ry;
    };
    // In the row with "trailing 44", each value counts only up to where it stops being a number:
    // "1-2" gives 1 and "7.25.5" gives 7.25, while "." and "--" still take a place as 0. Text
    // after the sixth value is ignored. The last row has a blank before its slash, so it is not a
    // comment.
    const Case cases[] = {
        {"\"data\\models\\x.ASE\" 100 200 auto 0 0 90", "data/models/x.ASE", 100, 200, true, 0, 0, 0, 90},
        {"\"\" 1,2,3,4,5,6", "", 1, 2, false, 3, 4, 5, 6},
        {"\"\" 10 20 auto3 0 0 0", "", 10, 20, true, 3, 0, 0, 0},
        {"\"\" 10 20 auto-2.5 0 0 0", "", 10, 20, true, -2.5f, 0, 0, 0},
        // A blank after the word: it stands on the ground and the 3 becomes the turn about X.
        {"\"\" 10 20 auto 3 0 0", "", 10, 20, true, 0, 3, 0, 0},
        {"\"m.ASE\"\t-.5 1-2 7.25.5 . -- 9 trailing 44", "m.ASE", -0.5f, 1, false, 7.25f, 0, 0, 9},
        {" /\"m.ASE\" 1 2 3 4 5 6", "m.ASE", 1, 2, false, 3, 4, 5, 6},
    };
    for (const Case& c : cases) {
        SceneryLine line;
        // A refused line ends the test here, so the fields below are compared only after a
        // successful parse.
        ASSERT_TRUE(parseSceneryLine(c.line, line)) << c.line;
        EXPECT_EQ(line.path, c.path) << c.line;
        EXPECT_FLOAT_EQ(line.x, c.x) << c.line;
        EXPECT_FLOAT_EQ(line.z, c.z) << c.line;
        EXPECT_EQ(line.yOnGround, c.onGround) << c.line;
        EXPECT_FLOAT_EQ(line.y, c.y) << c.line;
        EXPECT_FLOAT_EQ(line.rotationX, c.rx) << c.line;
        EXPECT_FLOAT_EQ(line.rotationZ, c.rz) << c.line;
        EXPECT_FLOAT_EQ(line.rotationY, c.ry) << c.line;
    }
}

TEST(SceneryFileTest, SkipsCommentsAndLinesOutsideTheFormat) {
    const char* const lines[] = {
        "/\"m.ASE\" 1 2 3 4 5 6",  // comment, whatever follows
        "",
        "no quotes 1 2 3 4 5 6",
        "\"unclosed 1 2 3 4 5 6",
        "\"m.ASE\" 1 2 3 4 5",  // five values
    };
    for (const char* text : lines) {
        SceneryLine line;
        EXPECT_FALSE(parseSceneryLine(text, line)) << text;
    }
}

TEST(SceneryFileTest, ReadsTheFileLinesInOrderWithoutCommentsOrCarriageReturns) {
    TempFolder folder;
    // The last line has no line end, and must still be read.
    const std::string path = folder.write("data.txt",
                                          "// placements\r\n"
                                          "\"a.ASE\" 1 2 3 0 0 0\r\n"
                                          "\r\n"
                                          "\"\" 4 5 auto 0 0 0\r\n"
                                          "\"b.ASE\" 7 8 9 0 0 45");
    const std::vector<SceneryLine> lines = readSceneryFile(path.c_str());
    // This must stop the test on a wrong count, since the checks below index up to lines[2].
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].path, "a.ASE");
    EXPECT_EQ(lines[1].path, "");
    EXPECT_TRUE(lines[1].yOnGround);
    EXPECT_EQ(lines[2].path, "b.ASE");
    EXPECT_FLOAT_EQ(lines[2].rotationY, 45);

    // A missing file gives an empty list, the same result as a file without placements.
    EXPECT_TRUE(readSceneryFile(folder.file("missing.txt").c_str()).empty());
}

}  // namespace
