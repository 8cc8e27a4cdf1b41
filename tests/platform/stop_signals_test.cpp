// Tests for the stop signals: each is recorded and wakes the pipe instead of ending the process,
// interrupted system calls resume, a signal ignored from the start stays ignored, and the ending
// is by the signal that arrived. Each case runs in a process of its own (a death test), since the
// handlers belong to the whole process.
#include "platform/stop_signals.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

// Exit codes of the child that name what went wrong in it.
enum ChildFault { notRecorded = 3, pipeNotReadable, survivedTheEnding, readInterrupted, recordedWhileIgnored };

void recordThenEnd(int signal) {
    catchStopSignals();
    // Nothing has arrived: the ending is not due, and returns.
    endForStopSignal();
    raise(signal);
    if (!stopRequested()) _exit(notRecorded);
    pollfd wake = {stopSignalDescriptor(), POLLIN, 0};
    if (poll(&wake, 1, 0) != 1) _exit(pipeNotReadable);
    // A second signal of the other kind changes nothing.
    raise(signal == SIGTERM ? SIGINT : SIGTERM);
    endForStopSignal();
    _exit(survivedTheEnding);
}

// A read waiting on a pipe when the signal comes goes on waiting and gets its byte, as a save's
// write or sync goes on to its end.
void readThroughTheSignal() {
    catchStopSignals();
    int ends[2];
    if (pipe(ends) != 0) _exit(1);
    const pthread_t reader = pthread_self();
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pthread_kill(reader, SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const char byte = 'x';
        if (write(ends[1], &byte, 1) != 1) _exit(1);
    });
    char got = 0;
    const ssize_t read = ::read(ends[0], &got, 1);
    sender.join();
    if (read != 1 || got != 'x') _exit(readInterrupted);
    _exit(stopRequested() ? 0 : notRecorded);
}

void ignoredStaysIgnored() {
    std::signal(SIGINT, SIG_IGN);
    catchStopSignals();
    raise(SIGINT);
    if (stopRequested()) _exit(recordedWhileIgnored);
    // SIGTERM, not ignored, is still caught.
    raise(SIGTERM);
    _exit(stopRequested() ? 0 : notRecorded);
}

TEST(StopSignalsTest, ASignalIsRecordedWakesThePipeAndEndsTheProcessOnlyWhenAsked) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        EXPECT_EXIT(recordThenEnd(signal), ::testing::KilledBySignal(signal), "") << "signal " << signal;
}

TEST(StopSignalsTest, ACallInterruptedByTheSignalResumes) {
    EXPECT_EXIT(readThroughTheSignal(), ::testing::ExitedWithCode(0), "");
}

TEST(StopSignalsTest, ASignalIgnoredFromTheStartStaysIgnored) {
    EXPECT_EXIT(ignoredStaysIgnored(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
