// Test support: a private virtual X display, for tests that need a screen of their own size or
// one that no other test draws on at the same time.
#pragma once

#include <string>

#include <sys/types.h>

struct VirtualDisplay {
    // The display name, ":N"; empty when the virtual display could not be started.
    std::string name;
    pid_t serverProcess = -1;

    // Starts a virtual X server with one screen of width x height at 24 bits.
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
};
