// Test support: starts Xvfb on a free display number and stops it again.
#include "support/virtual_display.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Stops the server: asked first, killed when it does not end within five seconds.
void stopServer(pid_t server) {
    kill(server, SIGTERM);
    int status = 0;
    for (int wait = 0; wait < 100; ++wait) {
        if (waitpid(server, &status, WNOHANG) == server) return;
        usleep(50 * 1000);
    }
    kill(server, SIGKILL);
    waitpid(server, &status, 0);
}

std::string exitDescription(int status) {
    if (WIFEXITED(status)) return "it exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "it was ended by signal " + std::to_string(WTERMSIG(status));
    return "it ended";
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height, int startMilliseconds, const char* fontPath) {
    // The server writes the display number it picked to one pipe; the other carries the errno of
    // a failed exec and closes unread when the exec succeeds.
    int numberPipe[2], execPipe[2];
    if (pipe2(numberPipe, O_CLOEXEC) != 0) {
        failure = std::string("Xvfb did not start: no pipe: ") + std::strerror(errno);
        return;
    }
    if (pipe2(execPipe, O_CLOEXEC) != 0) {
        failure = std::string("Xvfb did not start: no pipe: ") + std::strerror(errno);
        close(numberPipe[0]);
        close(numberPipe[1]);
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string numberFd = std::to_string(numberPipe[1]);
    const pid_t parent = getpid();
    serverProcess = fork();
    if (serverProcess == 0) {
        // The server must not outlive a test that crashes or is killed on a timeout.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        fcntl(numberPipe[1], F_SETFD, 0);  // the one descriptor the server inherits
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        // Without -noreset the server resets when its last client leaves and refuses the
        // connections that arrive meanwhile, so a test that closes and reopens its window fails.
        const char* arguments[] = {"Xvfb",     "-displayfd", numberFd.c_str(), "-screen", "0",     screen.c_str(),
                                   "-nolisten", "tcp",        "-noreset",       nullptr,   nullptr, nullptr};
        if (fontPath) {
            arguments[9] = "-fp";
            arguments[10] = fontPath;
        }
        execvp("Xvfb", const_cast<char* const*>(arguments));
        const int error = errno;
        (void)!write(execPipe[1], &error, sizeof error);
        _exit(127);
    }
    close(numberPipe[1]);
    close(execPipe[1]);
    if (serverProcess < 0) {
        failure = std::string("Xvfb did not start: fork failed: ") + std::strerror(errno);
        close(numberPipe[0]);
        close(execPipe[0]);
        return;
    }
    int execError = 0;
    const bool execFailed = read(execPipe[0], &execError, sizeof execError) == sizeof execError;
    close(execPipe[0]);
    if (execFailed) {
        close(numberPipe[0]);
        int status = 0;
        waitpid(serverProcess, &status, 0);
        serverProcess = -1;
        failure = execError == ENOENT ? "Xvfb is not installed (no Xvfb on the PATH)"
                                      : std::string("Xvfb did not start: it cannot be run: ") + std::strerror(execError);
        return;
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(startMilliseconds);
    std::string number;
    bool timedOut = false;
    for (;;) {
        const long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd readable = {numberPipe[0], POLLIN, 0};
        const int ready = left > 0 ? poll(&readable, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char c = 0;
        const ssize_t got = read(numberPipe[0], &c, 1);
        if (got <= 0) break;  // the server closed the pipe: it has ended
        if (c == '\n') break;
        number += c;
    }
    close(numberPipe[0]);
    if (!number.empty() && !timedOut) {
        name = ":" + number;
        return;
    }
    if (timedOut) {
        failure = "Xvfb did not name its display within " + std::to_string(startMilliseconds) + " ms (timed out)";
        stopServer(serverProcess);
    } else {
        // The pipe closes as the server ends; give it a moment to be gone for its exit status.
        int status = 0;
        bool gone = false;
        for (int wait = 0; wait < 20 && !gone; ++wait) {
            gone = waitpid(serverProcess, &status, WNOHANG) == serverProcess;
            if (!gone) usleep(50 * 1000);
        }
        if (gone) {
            failure = "Xvfb did not start: " + exitDescription(status) + " before naming its display";
        } else {
            failure = "Xvfb did not start: it closed its display pipe without naming a display";
            stopServer(serverProcess);
        }
    }
    serverProcess = -1;
}

VirtualDisplay::~VirtualDisplay() {
    if (serverProcess > 0) stopServer(serverProcess);
}
