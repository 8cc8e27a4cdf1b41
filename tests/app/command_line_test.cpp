// Tests of the game's command line on the real executable: the help and the version on standard
// output, each misuse named on standard error with the usage and exit status 2 before any
// display is looked for, the checks' exit statuses, and a check that runs out of memory.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/regular_file.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

std::string joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& a : arguments) text += (text.empty() ? "" : " ") + a;
    return text;
}

TEST(CommandLineTest, EachArgumentListGivesItsOutputAndExitStatus) {
    ASSERT_NE(std::getenv("GAME_BINARY"), nullptr) << "GAME_BINARY is not set";
    TempFolder folder;
    const std::string clean = folder.write("clean.dat", "*\nHello\n\nMOLO6\nHome.\n");
    const std::string broken = folder.write("broken.dat", "*\n1\n2\n3\n4\n5\n6\n7\n");
    const std::string usage = usageText;
    const std::string version = std::string("baycourier ") + GAME_VERSION + "\n";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;  // all of standard output, or (for a check) a part of it
        std::string err;  // all of standard error: for a misuse its line, followed by the usage
    };
    const Case cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        {{"--version"}, 0, version, ""},
        // An option may be shortened as long as it stays its own; what follows help is not read.
        {{"--vers"}, 0, version, ""},
        {{"--help", "--no-such-option"}, 0, usage, ""},
        {{"--no-such-option", "--help"}, 2, "", "unknown option '--no-such-option'"},
        {{"--fullscreen"}, 2, "", "unknown option '--fullscreen'"},
        {{"-x"}, 2, "", "unknown option '-x'"},
        {{"--check"}, 2, "", "ambiguous option '--check' (--check-mission or --check-levels)"},
        {{"--version=2"}, 2, "", "option '--version' takes no value"},
        {{"--check-mission"}, 2, "", "option '--check-mission' needs a FILE"},
        {{"--check-levels"}, 2, "", "option '--check-levels' needs a FILE"},
        {{"--check-levels", "a", "b"}, 2, "", "unexpected argument 'b'"},
        {{"--check-mission", clean, "--check-levels", clean}, 2, "", "one check at a time"},
        {{"--windowed", "save.dat"}, 2, "", "unexpected argument 'save.dat'"},
        {{"--", "--windowed"}, 2, "", "unexpected argument '--windowed'"},
        // The checks: 0 when clean, 1 on problems, in either spelling of the file.
        {{"--check-mission", clean}, 0, clean + ": 2 commands, no problems\n", ""},
        {{"--check-mission=" + clean}, 0, clean + ": 2 commands, no problems\n", ""},
        {{"--check-mission", broken}, 1, broken + ":8: problem: a block keeps six lines", ""},
        {{"--check-mission", folder.file("none.dat")}, 1, "problem: the file cannot be read: there is no such file", ""},
    };
    for (const Case& c : cases) {
        const std::string what = joined(c.arguments);
        const ProgramRun run = runGameBinary(c.arguments);
        EXPECT_EQ(run.status, c.status) << what << "\n" << run.out << run.err;
        const bool check = c.arguments[0].rfind("--check-", 0) == 0 && c.status != 2;
        if (check) {
            EXPECT_NE(run.out.find(c.out), std::string::npos) << what << "\n" << run.out;
            // Without its font the check still runs; the test needs only the statuses and the lines.
            EXPECT_EQ(run.err, "") << what;
        } else if (c.status == 2) {
            EXPECT_EQ(run.out, "") << what;
            // Nothing but the line and the usage: no window was opened and no display looked for.
            EXPECT_EQ(run.err, "baycourier: " + c.err + "\n\n" + usage) << what;
        } else {
            EXPECT_EQ(run.out, c.out) << what;
            EXPECT_EQ(run.err, "") << what;
        }
    }
}

// Standard output on a full device: the help, the version and a clean check's report are lost,
// so the program says so on standard error and exits with 1, never 0.
TEST(CommandLineTest, OutputThatCannotBeWrittenIsAFailure) {
    ASSERT_NE(std::getenv("GAME_BINARY"), nullptr) << "GAME_BINARY is not set";
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "this system has no /dev/full";
    TempFolder folder;
    const std::string clean = folder.write("clean.dat", "*\nHello\n\nMOLO6\nHome.\n");
    const std::vector<std::string> lines[] = {{"--help"}, {"--version"}, {"--check-mission", clean}};
    for (const std::vector<std::string>& arguments : lines) {
        const ProgramRun run = runGameBinary(arguments, 0, 60, "/dev/full");
        EXPECT_EQ(run.status, 1) << joined(arguments) << "\n" << run.err;
        EXPECT_EQ(run.err, "baycourier: standard output could not be written\n") << joined(arguments);
    }
}

// A script at its size cap that takes more memory than the process may have: the check says so
// in one line and exits with 1, where the runtime would abort it with no word.
TEST(CommandLineTest, ACheckThatRunsOutOfMemorySaysSoAndExitsWithOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit leaves";
#endif
    ASSERT_NE(std::getenv("GAME_BINARY"), nullptr) << "GAME_BINARY is not set";
    TempFolder folder;
    const std::string tiny = folder.write("tiny.dat", "*\nHello\n\nMOLO6\nHome.\n");
    // Seven-line blocks up to the cap: tens of megabytes of commands and remarks.
    const std::string block = "*\n1\n2\n3\n4\n5\n6\n7\n\n";
    std::string text;
    while (text.size() + block.size() <= std::size_t(textFileCap)) text += block;
    const std::string heavy = folder.write("heavy.dat", text);

    // The smallest address space in which the program checks a small script: its libraries, its
    // font and its start-up. Found by halving, as it differs between builds and machines.
    long long fits = 1LL << 30, fails = 1LL << 23;
    ASSERT_EQ(runGameBinary({"--check-mission", tiny}, fits).status, 0) << "a gigabyte is not enough";
    while (fits - fails > (1LL << 20)) {
        const long long middle = (fits + fails) / 2;
        (runGameBinary({"--check-mission", tiny}, middle).status == 0 ? fits : fails) = middle;
    }
    // Sixteen megabytes more is plenty for the small script and far too little for the large one.
    const ProgramRun run = runGameBinary({"--check-mission", heavy}, fits + (16LL << 20));
    EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal << "\n" << run.err;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "baycourier: out of memory: the check of " + heavy + " could not be finished\n");
    EXPECT_EQ(runGameBinary({"--check-mission", tiny}, fits + (16LL << 20)).status, 0);
}

}  // namespace
