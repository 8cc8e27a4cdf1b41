// Test support: a private virtual X display, for tests that need a screen of their own size or
// one that no other test draws on at the same time.
#pragma once

#include <string>

#include <sys/types.h>

struct VirtualDisplay {
    // The display name, ":N"; empty when the virtual display could not be started.
    std::string name;
    // Why there is no display: Xvfb is not installed, it did not start (it ended before naming its
    // display), or it named none within the time allowed. Empty once it runs.
    std::string failure;
    pid_t serverProcess = -1;

    // Starts a virtual X server with one screen of width x height at 24 bits, waiting at most
    // startMilliseconds for it to name its display. The server ends with the process that started
    // it, also when that process crashes or is killed. A font path, when given, replaces the
    // server's own ("built-ins": only the fonts compiled into the server, whatever fonts the
    // machine has installed).
    VirtualDisplay(int width, int height, int startMilliseconds = 15000, const char* fontPath = nullptr);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
};
