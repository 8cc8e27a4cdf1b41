// Tests for replacing a kept file: through links, with unique temporaries, and the clean-up of
// what killed writes left.
#include "common/file_replace.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/working_folder.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

bool isLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A kept file that is a link (as in a folder of dotfiles kept in a repository) stays a link, and
// the file it points at, at the end of any chain, relative or absolute, gets the new bytes.
TEST(FileReplaceTest, ALinkStaysALinkAndItsFinalTargetIsReplaced) {
    struct Case {
        const char* what;
        // Makes the kept name in game/ and returns the file the bytes must land in.
        std::string (*arrange)(const TempFolder& folder);
    };
    const Case cases[] = {
        {"plain file", [](const TempFolder& f) { return f.write("game/save.dat", "old"); }},
        {"no file yet", [](const TempFolder& f) { return f.file("game/save.dat"); }},
        {"absolute link",
         [](const TempFolder& f) {
             const std::string target = f.write("dotfiles/my-save", "old");
             symlink(target.c_str(), f.file("game/save.dat").c_str());
             return target;
         }},
        {"relative link",
         [](const TempFolder& f) {
             const std::string target = f.write("dotfiles/my-save", "old");
             symlink("../dotfiles/my-save", f.file("game/save.dat").c_str());
             return target;
         }},
        {"chain of two links",
         [](const TempFolder& f) {
             const std::string target = f.write("deep/real", "old");
             symlink("../deep/real", f.file("dotfiles/middle").c_str());
             symlink("../dotfiles/middle", f.file("game/save.dat").c_str());
             return target;
         }},
        {"link to a file not made yet",
         [](const TempFolder& f) {
             symlink("../dotfiles/not-yet", f.file("game/save.dat").c_str());
             return f.file("dotfiles/not-yet");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        fs::create_directories(folder.file("game"));
        fs::create_directories(folder.file("dotfiles"));
        fs::create_directories(folder.file("deep"));
        const std::string target = c.arrange(folder);
        const bool wasLink = isLink(folder.file("game/save.dat"));
        const FileResult written = replaceFile(folder.file("game/save.dat"), "new bytes\n");
        ASSERT_TRUE(written.done()) << written.reason;
        EXPECT_EQ(fileContents(target), "new bytes\n");
        EXPECT_EQ(fileContents(folder.file("game/save.dat")), "new bytes\n");
        EXPECT_EQ(isLink(folder.file("game/save.dat")), wasLink);
        EXPECT_EQ(fs::equivalent(finalLinkTarget(folder.file("game/save.dat")), target), true);
        // Nothing but the kept names is left in any folder.
        for (const char* sub : {"game", "dotfiles", "deep"})
            for (const std::string& name : namesIn(folder.file(sub)))
                EXPECT_EQ(name.find(".partial-"), std::string::npos) << sub << "/" << name;
    }
}

TEST(FileReplaceTest, ALinkLoopFailsAndChangesNothing) {
    TempFolder folder;
    symlink("b", folder.file("a").c_str());
    symlink("a", folder.file("b").c_str());
    EXPECT_EQ(finalLinkTarget(folder.file("a")), "");
    const FileResult written = replaceFile(folder.file("a"), "x");
    EXPECT_TRUE(written.failed());
    EXPECT_EQ(written.reason, std::strerror(ELOOP));
    EXPECT_TRUE(isLink(folder.file("a")));
    EXPECT_EQ(namesIn(folder.path), (std::set<std::string>{"a", "b"}));
}

// An empty name is no kept file: nothing is written in the working folder, and a clean-up for it
// takes nothing there, not even what looks like a temporary of a nameless file.
TEST(FileReplaceTest, AnEmptyNameWritesAndRemovesNothing) {
    TempFolder folder;
    WorkingFolder inside(folder.path);
    ASSERT_TRUE(inside.entered);
    FILE* lookalike = std::fopen(".partial-ABCDEF", "w");
    ASSERT_NE(lookalike, nullptr);
    std::fclose(lookalike);
    const FileResult written = replaceFile("", "x");
    EXPECT_TRUE(written.failed());
    EXPECT_EQ(removeStaleTemporaries(""), 0);
    EXPECT_EQ(namesIn(folder.path), (std::set<std::string>{".partial-ABCDEF"}));
}

// What is not a regular file is never replaced, whether it stands at the name or at the end of a
// link: a device, a pipe, a folder. Nothing is made beside it.
TEST(FileReplaceTest, WhatIsNoRegularFileIsLeftAloneLinkedOrNot) {
    TempFolder folder;
    const std::string fifo = folder.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(folder.file("folder"));
    fs::create_directories(folder.file("game"));
    symlink("/dev/zero", folder.file("game/zero.dat").c_str());
    symlink("../pipe", folder.file("game/pipe.dat").c_str());
    symlink("../folder", folder.file("game/folder.dat").c_str());
    for (const char* name : {"game/zero.dat", "game/pipe.dat", "game/folder.dat", "pipe", "folder"}) {
        SCOPED_TRACE(name);
        const FileResult written = replaceFile(folder.file(name), "bytes");
        EXPECT_TRUE(written.failed());
        EXPECT_EQ(written.reason, "not a regular file");
    }
    struct stat info;
    EXPECT_TRUE(stat(fifo.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
    EXPECT_TRUE(fs::is_directory(folder.file("folder")));
    EXPECT_TRUE(fs::is_empty(folder.file("folder")));
    EXPECT_TRUE(stat("/dev/zero", &info) == 0 && S_ISCHR(info.st_mode));
    for (const std::string& name : namesIn("/dev")) EXPECT_NE(name.rfind("zero.partial-", 0), 0u) << name;
    EXPECT_EQ(namesIn(folder.path), (std::set<std::string>{"pipe", "folder", "game"}));
}

// Only the names a write makes, "<name>.partial-" and six letters or digits, and only regular
// files, are removed, in the kept file's folder and in its link target's folder.
TEST(FileReplaceTest, StaleTemporariesAreRemovedAndNothingElse) {
    TempFolder folder;
    fs::create_directories(folder.file("game"));
    const std::string target = folder.write("dotfiles/my-save", "kept");
    symlink(target.c_str(), folder.file("game/save.dat").c_str());
    const char* stale[] = {"game/save.dat.partial-a1B2c3", "game/save.dat.partial-ZZZZZZ", "dotfiles/my-save.partial-000000"};
    const char* kept[] = {"game/save.dat.backup",          "game/save.dat.partial-old",      "game/save.dat.partial-a1B2c3d",
                          "game/save.dat.partial-a1B2c!",  "game/other.dat.partial-a1B2c3",  "game/save.dat.a1B2c3",
                          "dotfiles/save.dat.partial-a1B2c3", "dotfiles/my-save.backup"};
    for (const char* name : stale) folder.write(name, "half");
    for (const char* name : kept) folder.write(name, "mine");
    // A folder or a link of that pattern is no temporary the game made.
    fs::create_directories(folder.file("game/save.dat.partial-dir000"));
    symlink(target.c_str(), folder.file("game/save.dat.partial-link00").c_str());

    EXPECT_EQ(removeStaleTemporaries(folder.file("game/save.dat")), 3);
    for (const char* name : stale) EXPECT_FALSE(fs::exists(folder.file(name))) << name;
    for (const char* name : kept) EXPECT_EQ(fileContents(folder.file(name)), "mine") << name;
    EXPECT_TRUE(fs::is_directory(folder.file("game/save.dat.partial-dir000")));
    EXPECT_TRUE(isLink(folder.file("game/save.dat.partial-link00")));
    EXPECT_EQ(fileContents(target), "kept");
    // A temporary another running game is writing (it holds the lock) is not a leftover.
    const std::string inUse = folder.write("game/save.dat.partial-Busy01", "being written");
    const int writer = open(inUse.c_str(), O_RDONLY);
    ASSERT_GE(writer, 0);
    const pid_t otherGame = fork();
    if (otherGame == 0) {
        flock(writer, LOCK_EX);
        pause();
        _exit(0);
    }
    close(writer);
    // The other game holds the lock once a try of our own fails.
    for (int wait = 0; wait < 200; ++wait) {
        const int probe = open(inUse.c_str(), O_RDONLY);
        const bool held = flock(probe, LOCK_EX | LOCK_NB) != 0;
        close(probe);
        if (held) break;
        usleep(10000);
    }
    EXPECT_EQ(removeStaleTemporaries(folder.file("game/save.dat")), 0);
    EXPECT_EQ(fileContents(inUse), "being written");
    kill(otherGame, SIGKILL);
    waitpid(otherGame, nullptr, 0);
    EXPECT_EQ(removeStaleTemporaries(folder.file("game/save.dat")), 1) << "killed, its temporary is a leftover";
    // A folder that is not there is nothing to clean.
    EXPECT_EQ(removeStaleTemporaries(folder.file("nowhere/save.dat")), 0);
}

// A kept file whose final target only looks like a temporary of it (a player linked save.dat to
// "save.dat.partial-SAVEME") is the player's file: the clean-up keeps it, and takes only the real
// leftover beside it, and the next write lands in it.
TEST(FileReplaceTest, TheKeptFileIsNeverTakenForATemporaryOfItself) {
    struct Case {
        const char* what;
        void (*arrange)(const TempFolder& folder);  // makes save.dat lead to save.dat.partial-SAVEME
    };
    const Case cases[] = {
        {"relative link", [](const TempFolder& f) { symlink("save.dat.partial-SAVEME", f.file("save.dat").c_str()); }},
        {"absolute link",
         [](const TempFolder& f) { symlink(f.file("save.dat.partial-SAVEME").c_str(), f.file("save.dat").c_str()); }},
        {"through a link named like a temporary too",
         [](const TempFolder& f) {
             symlink("save.dat.partial-SAVEME", f.file("save.dat.partial-Link01").c_str());
             symlink("save.dat.partial-Link01", f.file("save.dat").c_str());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string kept = folder.write("save.dat.partial-SAVEME", "the player's save");
        c.arrange(folder);
        const std::string leftover = folder.write("save.dat.partial-a1B2c3", "half");
        EXPECT_EQ(removeStaleTemporaries(folder.file("save.dat")), 1);
        EXPECT_FALSE(fs::exists(leftover));
        EXPECT_EQ(fileContents(kept), "the player's save");
        EXPECT_EQ(fileContents(folder.file("save.dat")), "the player's save");
        ASSERT_TRUE(replaceFile(folder.file("save.dat"), "saved again").done());
        EXPECT_EQ(removeStaleTemporaries(folder.file("save.dat")), 0);
        EXPECT_EQ(fileContents(kept), "saved again");
    }
}

// A kept file linked to a name of 241 to 255 bytes, where "<name>.partial-XXXXXX" is longer than
// a file name may be: the temporary takes the name cut to 240 bytes (not inside a character), the
// write lands, and the clean-up knows such a leftover, yet never takes the kept file, even one
// whose name is itself that of such a temporary.
TEST(FileReplaceTest, ALinkToANameTooLongForTheTemporaryIsWrittenAndCleanedUp) {
    const std::string czech = "\xC5\xBE";  // a two-byte character in UTF-8
    struct Case {
        const char* what;
        std::string name;    // of the kept file's final target
        std::string prefix;  // of its temporaries, before the six letters or digits
    };
    const std::string name255 = std::string(240, 'a') + ".partial-SAVEME";
    const Case cases[] = {
        {"240 bytes, the longest with the whole name", std::string(240, 'b'), std::string(240, 'b') + ".partial-"},
        {"241 bytes", std::string(241, 'c'), std::string(240, 'c') + ".partial-"},
        {"255 bytes", std::string(255, 'd'), std::string(240, 'd') + ".partial-"},
        {"a character across the cut", std::string(239, 'e') + czech + "f.dat",
         std::string(239, 'e') + ".partial-"},
        {"a name that is one of its own temporaries", name255, std::string(240, 'a') + ".partial-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string target = folder.write("dotfiles/" + c.name, "old");
        ASSERT_EQ(fileContents(target), "old") << "the file system takes names of 255 bytes";
        fs::create_directories(folder.file("game"));
        ASSERT_EQ(symlink(target.c_str(), folder.file("game/save.dat").c_str()), 0);
        EXPECT_EQ(removeStaleTemporaries(folder.file("game/save.dat")), 0);

        const FileResult written = replaceFile(folder.file("game/save.dat"), "new");
        ASSERT_TRUE(written.done()) << written.reason;
        EXPECT_EQ(fileContents(target), "new");
        EXPECT_EQ(namesIn(folder.file("dotfiles")), std::set<std::string>{c.name});

        // What a write killed part way leaves is known for one, and only that is removed: not a
        // name cut one byte shorter.
        const std::string leftover = folder.write("dotfiles/" + c.prefix + "a1B2c3", "half");
        const std::string other = folder.write("dotfiles/" + c.prefix.substr(0, c.prefix.size() - 10) + ".partial-a1B2c3", "mine");
        EXPECT_EQ(removeStaleTemporaries(folder.file("game/save.dat")), 1);
        EXPECT_FALSE(fs::exists(leftover));
        EXPECT_EQ(fileContents(target), "new");
        EXPECT_EQ(fileContents(other), "mine");
    }
}

// Games that start while another saves: their clean-ups run again and again while the saves make,
// fill and rename their temporaries, and none of the saves is lost to them. Each write succeeds,
// the kept file is whole, and nothing else is left once all have ended.
TEST(FileReplaceTest, CleanUpsWhileOthersWriteTakeNoWrite) {
    // In memory, where a write syncs at once, the thousands of writes that show a clean-up taking
    // one now and then cost a tenth of a second; the system's temporary folder is the fallback.
    TempFolder inMemory("/dev/shm");
    TempFolder onDisk;
    const TempFolder& folder = inMemory.path.empty() ? onDisk : inMemory;
    ASSERT_FALSE(folder.path.empty());
    const std::string path = folder.file("save.dat");
    constexpr int writers = 2, writesEach = 1500, cleaners = 2;
    const std::string contents[writers] = {"3\n100\n0\n200\n0\n90\n0\n", "12\n-1999.5\n1e+20\n1e-05\n0.0001\n359.99\n0\n"};
    // The cleaners go on until the write end of this pipe closes: when the writers are done, or
    // when the test ends in any way, so no cleaner outlives it.
    int running[2];
    ASSERT_EQ(pipe(running), 0);
    std::vector<pid_t> children;
    for (int k = 0; k < cleaners; ++k) {
        const pid_t cleaner = fork();
        if (cleaner == 0) {
            close(running[1]);
            pollfd done = {running[0], POLLIN, 0};
            while (poll(&done, 1, 0) == 0) removeStaleTemporaries(path);
            _exit(0);
        }
        children.push_back(cleaner);
    }
    close(running[0]);
    std::vector<pid_t> writing;
    for (int k = 0; k < writers; ++k) {
        const pid_t writer = fork();
        if (writer == 0) {
            close(running[1]);
            int lost = 0;
            for (int write = 0; write < writesEach; ++write) {
                const FileResult written = replaceFile(path, contents[k]);
                if (!written.done() && lost++ == 0) std::fprintf(stderr, "a write failed: %s\n", written.reason.c_str());
            }
            _exit(std::min(lost, 255));
        }
        writing.push_back(writer);
    }
    int lost = 0;
    for (pid_t writer : writing) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFEXITED(status));
        lost += WEXITSTATUS(status);
    }
    close(running[1]);
    for (pid_t cleaner : children) waitpid(cleaner, nullptr, 0);
    EXPECT_EQ(lost, 0) << "writes lost of " << writers * writesEach;
    const std::string kept = fileContents(path);
    EXPECT_TRUE(kept == contents[0] || kept == contents[1]) << kept;
    EXPECT_EQ(namesIn(folder.path), std::set<std::string>{"save.dat"});
}

}  // namespace
