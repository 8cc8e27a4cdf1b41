// Test support: the game's executable run to its end, its two output streams read as they come.
#include "support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

// Forks and prepares streams, environment and limit in the child before it executes the game,
// while the parent gathers both pipes until each reaches end of file and only then reaps the
// child. When GAME_BINARY is unset, or a pipe or the fork fails, the default result comes back:
// status -1, signal 0. A failed setup inside the child shows as exit status 126 instead.
ProgramRun runGameBinary(const std::vector<std::string>& arguments, long long addressSpaceLimit, int timeLimit,
                         const char* standardOutput) {
    ProgramRun run;
    const char* binary = std::getenv("GAME_BINARY");
    int outPipe[2], errPipe[2];
    if (!binary || pipe(outPipe) != 0) return run;
    if (pipe(errPipe) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        if (standardOutput) {
            const int file = open(standardOutput, O_WRONLY);
            if (file < 0 || dup2(file, STDOUT_FILENO) < 0) _exit(126);
            close(file);
        } else {
            dup2(outPipe[1], STDOUT_FILENO);
        }
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (addressSpaceLimit > 0) {
            // Set after the fork, the limit spares the test program, and it survives execv.
            const rlimit limit = {rlim_t(addressSpaceLimit), rlim_t(addressSpaceLimit)};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary));
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary, argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stream buffers copied
        // from the test program.
        _exit(127);
    }
    // If the parent kept a write end open, read would never report end of file.
    close(outPipe[1]);
    close(errPipe[1]);
    if (child < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return run;
    }
    // Both streams are read as they come, so that a full pipe never stops the program.
    pollfd streams[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* texts[2] = {&run.out, &run.err};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimit);
    bool killed = false;
    while (streams[0].fd >= 0 || streams[1].fd >= 0) {
        if (!killed && std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            killed = true;
        }
        // The 100 ms wait lets the deadline be checked even while the program is silent.
        if (poll(streams, 2, 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || !(streams[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            const ssize_t got = read(streams[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, std::size_t(got));
            } else {
                close(streams[i].fd);
                // poll ignores negative descriptors, and the loop ends once both are -1.
                streams[i].fd = -1;
            }
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A run past its deadline keeps status -1, even if it exited just before the kill.
    if (WIFEXITED(status) && !killed) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}
