// Test support: starts Xvfb on a free display number and stops it again.
#include "support/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

VirtualDisplay::VirtualDisplay(int width, int height) {
    int numberPipe[2];
    if (pipe(numberPipe) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string numberFd = std::to_string(numberPipe[1]);
    serverProcess = fork();
    if (serverProcess == 0) {
        // The server writes the display number it picked to the pipe.
        close(numberPipe[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        // Without -noreset the server resets when its last client leaves and refuses the
        // connections that arrive meanwhile, so a test that closes and reopens its window fails.
        execlp("Xvfb", "Xvfb", "-displayfd", numberFd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(numberPipe[1]);
    if (serverProcess < 0) {
        close(numberPipe[0]);
        return;
    }
    std::string number;
    pollfd readable = {numberPipe[0], POLLIN, 0};
    char c = 0;
    while (poll(&readable, 1, 15000) > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(numberPipe[0]);
    if (!number.empty()) name = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (serverProcess <= 0) return;
    kill(serverProcess, SIGTERM);
    int status = 0;
    // A server that does not stop within a few seconds is killed, so no test waits on it for ever.
    for (int wait = 0; wait < 100; ++wait) {
        if (waitpid(serverProcess, &status, WNOHANG) == serverProcess) return;
        usleep(50 * 1000);
    }
    kill(serverProcess, SIGKILL);
    waitpid(serverProcess, &status, 0);
}
