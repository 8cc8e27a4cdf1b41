// Process figures: child processes timed from fork to report, with their peak memory.
#include "process_figures.h"

#include <GL/gl.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window.h"
#include "common/game_flags.h"
#include "game/game_flow.h"
#include "game/world_setup.h"
#include "models/pool_arrays.h"
#include "platform/clock.h"
#include "platform/message_box.h"

namespace {

// Starts argv as a child with its stdout on a pipe; returns the read end (or -1) and the pid.
int startChild(char* const argv[], pid_t& pid) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        // The sound library's complaints about a machine without a sound card are not figures.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execv(argv[0], argv);
        _exit(127);
    }
    close(fds[1]);
    return fds[0];
}

std::string readAll(int fd) {
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(fd);
    return text;
}

ChildRun finish(pid_t pid, double started) {
    ChildRun run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.milliseconds = clockMilliseconds() - started;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMegabytes = usage.ru_maxrss / 1024.0;
    return run;
}

}  // namespace

namespace {

double cpuMilliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

}  // namespace

double processMilliseconds() { return cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID); }
double threadMilliseconds() { return cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID); }

bool runChildForReport(char* const argv[], std::string& report) {
    pid_t pid = -1;
    const int out = startChild(argv, pid);
    if (out < 0) return false;
    report = readAll(out);
    return finish(pid, clockMilliseconds()).ok;
}

ChildRun measureFirstFrame(const char* self, bool plain) {
    char* const argv[] = {const_cast<char*>(self), const_cast<char*>("--first-frame"),
                          const_cast<char*>(plain ? "--plain" : "--batched"), nullptr};
    pid_t pid = -1;
    const double started = clockMilliseconds();
    const int out = startChild(argv, pid);
    if (out < 0) return {};
    const std::string report = readAll(out);
    ChildRun run = finish(pid, started);
    double presented = 0;
    const size_t at = report.find("first frame presented at ");
    if (at == std::string::npos || std::sscanf(report.c_str() + at, "first frame presented at %lf", &presented) != 1)
        run.ok = false;
    run.milliseconds = presented - started;
    // The child's own figure: the rusage of a forked child also counts the parent it started as.
    const size_t peak = report.find("peak memory ");
    double kilobytes = 0;
    if (peak != std::string::npos && std::sscanf(report.c_str() + peak, "peak memory %lf", &kilobytes) == 1)
        run.peakMegabytes = kilobytes / 1024.0;
    return run;
}

ChildRun measureContentGenerator(const char* generator, const char* contentFolder) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/render_benchmark_XXXXXX";
    if (!mkdtemp(pattern)) return {};
    const std::string data = std::string(pattern) + "/data";
    char* const argv[] = {const_cast<char*>(generator), const_cast<char*>(contentFolder),
                          const_cast<char*>(data.c_str()), nullptr};
    pid_t pid = -1;
    const double started = clockMilliseconds();
    const int out = startChild(argv, pid);
    if (out < 0) return {};
    readAll(out);
    ChildRun run = finish(pid, started);
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    return run;
}

double ownPeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// VmHWM of /proc/self/status: the peak resident memory of this process image, in kB.
double peakKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    double kilobytes = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %lf", &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes;
}

int runFirstFrameChild(bool plain) {
    answerMessageBoxesAutomatically(IDYES);
    if (!openWindow(800, 600, 32, false)) return 1;
    // The game's whole startup ran in openWindow and left the game in the menu; this is the
    // loop's first frame.
    if (plain) {
        batchedDrawing = false;
        bindPoolArrays(PoolArrays::plain);
    }
    gameFlow.runFrame();
    swapBuffers(gameWindow.window);
    glFinish();
    std::printf("first frame presented at %.3f\n", clockMilliseconds());
    closeWindow();
    std::printf("peak memory %.0f kB\n", peakKilobytes());
    std::fflush(stdout);
    return 0;
}
