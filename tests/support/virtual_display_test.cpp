// Tests for the virtual-display helper: its failures read apart, and its server never outlives
// the test process that started it.
#include "support/virtual_display.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace {

// Puts a stand-in "Xvfb" (a shell script with the given body, or nothing) alone on the PATH for
// the fixture's lifetime.
class FakeServer : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        setenv("PATH", folder.path.c_str(), 1);
    }
    void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

    void installServer(const std::string& body) {
        const std::string script = folder.write("Xvfb", "#!/bin/sh\n" + body);
        chmod(script.c_str(), 0755);
    }

    TempFolder folder;
    std::string savedPath;
};

// The stand-in's way of answering -displayfd N: writes "99" and a line end to descriptor N.
const char* const nameDisplay99 =
    "while [ $# -gt 0 ]; do [ \"$1\" = -displayfd ] && fd=$2; shift; done\n"
    "eval \"echo 99 >&$fd\"\n";

TEST_F(FakeServer, FailuresSayWhetherXvfbIsMissingEndedOrTimedOut) {
    {
        VirtualDisplay display(64, 64, 2000);
        EXPECT_TRUE(display.name.empty());
        EXPECT_NE(display.failure.find("not installed"), std::string::npos) << display.failure;
    }
    installServer("exit 3\n");
    {
        VirtualDisplay display(64, 64, 2000);
        EXPECT_TRUE(display.name.empty());
        EXPECT_NE(display.failure.find("did not start"), std::string::npos) << display.failure;
        EXPECT_NE(display.failure.find("status 3"), std::string::npos) << display.failure;
    }
    installServer("exec /bin/sleep 30\n");
    {
        VirtualDisplay display(64, 64, 300);
        EXPECT_TRUE(display.name.empty());
        EXPECT_NE(display.failure.find("timed out"), std::string::npos) << display.failure;
        EXPECT_EQ(display.failure.find("did not start"), std::string::npos) << display.failure;
        EXPECT_EQ(display.serverProcess, -1);
    }
    installServer(std::string(nameDisplay99) + "exec /bin/sleep 30\n");
    VirtualDisplay display(64, 64, 2000);
    EXPECT_EQ(display.name, ":99");
    EXPECT_TRUE(display.failure.empty()) << display.failure;
}

// True once the process is gone or only a zombie waiting for a reaper.
bool processEnded(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string pid, command, state;
    if (!(stat >> pid >> command >> state)) return true;
    return state == "Z" || state == "X";
}

TEST_F(FakeServer, TheServerDiesWithATestThatIsKilled) {
    const std::string pidFile = folder.file("server.pid");
    installServer("echo $$ > '" + pidFile + "'\n" + nameDisplay99 + "exec /bin/sleep 30\n");
    const pid_t test = fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        VirtualDisplay display(64, 64, 5000);
        // A test killed on its timeout runs no destructor.
        if (display.name == ":99") kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(test, &status, 0), test);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the display did not start in the killed process";
    pid_t server = 0;
    std::ifstream(pidFile) >> server;
    ASSERT_GT(server, 0);
    bool ended = false;
    for (int wait = 0; wait < 100 && !ended; ++wait) {
        ended = processEnded(server);
        if (!ended) usleep(50 * 1000);
    }
    if (!ended) kill(server, SIGKILL);
    EXPECT_TRUE(ended) << "the server outlived the process that started it";
}

}  // namespace
