// Test support: the game's executable run to its end without a display, its standard output and
// standard error kept apart, optionally within an address-space limit.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not start, ended by a signal or was killed
    int signal = 0;   // the signal that ended it, 0 when it exited
    std::string out;  // everything it wrote to standard output
    std::string err;  // everything it wrote to standard error
};

// Runs the game's executable (GAME_BINARY) with the arguments, in the working directory, with
// neither DISPLAY nor WAYLAND_DISPLAY set, and waits for its end; a run that outlives the time
// limit (seconds) is killed. An addressSpaceLimit above 0 caps the process's address space at
// that many bytes (RLIMIT_AS), so that its allocations fail beyond it. A standardOutput path
// sends standard output to that file (opened for writing, as "/dev/full"), and out stays empty.
ProgramRun runGameBinary(const std::vector<std::string>& arguments, long long addressSpaceLimit = 0,
                         int timeLimit = 60, const char* standardOutput = nullptr);
