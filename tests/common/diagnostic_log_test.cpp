// Tests for opening the diagnostic log: a file is created and truncated, a name that only a reader
// could unblock is refused at once, and /dev/null may silence the log.
#include "common/diagnostic_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/irregular_paths.h"
#include "support/temp_folder.h"

namespace {

TEST(DiagnosticLogTest, OpensFilesAndDevicesButNeverWaitsOnAFifo) {
    TempFolder folder;
    const std::string file = folder.write("out.out", "the log of the run before\n");
    const std::string fifo = folder.file("fifo.out");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        const char* what;
        std::string path;
        bool opens;
    };
    const Case cases[] = {
        {"an old log", file, true},
        {"a new file", folder.file("new.out"), true},
        {"/dev/null", "/dev/null", true},
        {"a FIFO without a reader", fifo, false},
        {"a folder", folder.path, false},
        {"a missing folder", folder.file("missing/out.out"), false},
    };
    for (const Case& c : cases) {
        bool opened = !c.opens;
        EXPECT_TRUE(finishesPromptly([&] { opened = openDiagnosticLog(c.path.c_str()); }, {{"fifo", fifo}})) << c.what;
        EXPECT_EQ(opened, c.opens) << c.what;
        diagnosticLog << "written\n" << std::flush;
    }
    diagnosticLog.close();
    EXPECT_EQ(fileContents(file), "written\n") << "the old log is truncated";
    EXPECT_EQ(fileContents(folder.file("new.out")), "written\n");
}

}  // namespace
