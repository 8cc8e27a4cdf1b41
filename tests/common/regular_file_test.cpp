// Tests for opening only regular files: devices, pipes, folders and files over a cap are refused
// without waiting.
#include "common/regular_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/irregular_paths.h"
#include "support/temp_folder.h"

namespace {

// A link counts as the file it leads to, so both names must open and give the same bytes. A
// missing name and a null pointer are ordinary refusals: false from the check, a null stream from
// the open.
TEST(RegularFileTest, OpensRegularFilesAndLinksToThem) {
    TempFolder folder;
    const std::string file = folder.write("a.txt", "abc");
    const std::string link = folder.file("link.txt");
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    for (const std::string& path : {file, link}) {
        EXPECT_TRUE(isRegularFile(path.c_str())) << path;
        std::FILE* opened = openRegularFile(path.c_str());
        ASSERT_NE(opened, nullptr) << path;
        // Four bytes are asked for and the file has three, so a count of 3 shows nothing follows
        // them, and the fourth, still zero, ends the string for the comparison below.
        char bytes[4] = {};
        EXPECT_EQ(std::fread(bytes, 1, 4, opened), 3u);
        EXPECT_STREQ(bytes, "abc");
        std::fclose(opened);
    }
    EXPECT_FALSE(isRegularFile(folder.file("missing").c_str()));
    EXPECT_EQ(openRegularFile(folder.file("missing").c_str()), nullptr);
    EXPECT_FALSE(isRegularFile(nullptr));
    EXPECT_EQ(openRegularFile(nullptr), nullptr);
}

TEST(RegularFileTest, RefusesDevicesPipesAndFoldersWithoutWaiting) {
    TempFolder folder;
    const std::vector<IrregularPath> paths = irregularPaths(folder);
    for (const IrregularPath& special : paths) {
        EXPECT_FALSE(isRegularFile(special.path.c_str())) << special.kind;
        std::FILE* opened = nullptr;
        EXPECT_TRUE(finishesPromptly([&] { opened = openRegularFile(special.path.c_str()); }, paths)) << special.kind;
        EXPECT_EQ(opened, nullptr) << special.kind;
        // A failed expectation doesn't stop the loop, so a stream that was opened against the rule
        // is still closed before the next kind is tried.
        if (opened) std::fclose(opened);
    }
}

}  // namespace

// The capped reads: a file within its cap is read whole; whatever no reader should swallow is
// refused at once, with the reason a log line gives; a missing file is refused without one.
TEST(RegularFileTest, ReadsWithinTheCapAndRefusesWhatIsEndlessHugeOrNoFile) {
    TempFolder folder;
    const long long cap = 4096;
    struct Case {
        const char* what;
        std::string path;
        const char* refusal;  // null: read whole (or missing, when bytes is empty)
        std::string bytes;
    };
    // This file serves two cases: its size equals the cap, which is still allowed, and it stands
    // where a folder should in "exact.txt/below", which must count as missing, not as a failure.
    const std::string exact = folder.write("exact.txt", std::string(cap, 'a'));
    std::vector<Case> cases = {
        {"empty file", folder.write("empty.txt", ""), nullptr, ""},
        {"exactly at the cap", exact, nullptr, std::string(cap, 'a')},
        {"missing", folder.file("missing.txt"), nullptr, ""},
        {"a name under a file", exact + "/below", nullptr, ""},
        {"folder", folder.file("."), "not a regular file", ""},
    };
    for (Unbounded form : {Unbounded::Fifo, Unbounded::DevZero, Unbounded::Sparse8G, Unbounded::OverCap}) {
        const std::string path = folder.file(std::string("form-") + std::to_string(int(form)));
        ASSERT_TRUE(makeUnboundedFile(path, form, cap, "line\n")) << unboundedName(form);
        // The sparse and the over-cap file are regular, so only their size can refuse them; the
        // FIFO and the device are refused for their type.
        const bool regular = form == Unbounded::Sparse8G || form == Unbounded::OverCap;
        cases.push_back({unboundedName(form), path, regular ? "larger than 4096 bytes" : "not a regular file", ""});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting with text in the buffer shows that a refused or missing file empties it too,
        // instead of leaving the bytes of an earlier read.
        std::string bytes = "left over";
        FileResult read;
        EXPECT_TRUE(finishesPromptly([&] { read = readRegularFile(c.path.c_str(), cap, bytes); }, {}));
        // The empty file and the two missing names have the same null refusal and empty bytes, so
        // only the label tells Done from Missing. The std::string makes this compare text, not
        // pointers.
        const bool missing = c.what == std::string("missing") || c.what == std::string("a name under a file");
        EXPECT_EQ(read.outcome, c.refusal ? FileResult::Failed : missing ? FileResult::Missing : FileResult::Done);
        EXPECT_EQ(read.reason, c.refusal ? c.refusal : "");
        EXPECT_EQ(bytes, c.bytes);
    }
    // Caps of whole mebibytes are said so.
    const std::string big = folder.write("big.txt", std::string((1 << 20) + 1, 'b'));
    std::string bytes;
    // The file has 1048577 bytes, one more than the text cap allows, while the model cap takes it
    // whole.
    EXPECT_EQ(readRegularFile(big.c_str(), textFileCap, bytes).reason, "larger than 1 MiB");
    EXPECT_TRUE(readRegularFile(big.c_str(), modelFileCap, bytes).done());
    EXPECT_EQ(bytes.size(), size_t(1 << 20) + 1);
    // Each result owns its reason: a later refusal leaves an earlier one's as it was.
    const FileResult first = readRegularFile(big.c_str(), textFileCap, bytes);
    // The second cap differs so that the two reasons differ; with a shared buffer, the first would
    // now read "larger than 4096 bytes".
    const FileResult second = readRegularFile(big.c_str(), cap, bytes);
    EXPECT_EQ(first.reason, "larger than 1 MiB");
    EXPECT_EQ(second.reason, "larger than 4096 bytes");
}

TEST(RegularFileTest, AByteOrderMarkIsDroppedOnlyAtTheStart) {
    // Literals are split after the mark because a hex escape takes every hex digit that follows:
    // "\xBF3" would be one escape. Two of the mark's three bytes are no mark and stay.
    const struct {
        std::string text, kept;
    } cases[] = {
        {"\xEF\xBB\xBF" "3\n", "3\n"},
        {"\xEF\xBB\xBF", ""},
        {"3\n\xEF\xBB\xBF", "3\n\xEF\xBB\xBF"},
        {"\xEF\xBB" "3", "\xEF\xBB" "3"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        dropByteOrderMark(text);
        EXPECT_EQ(text, c.kept);
    }
}
