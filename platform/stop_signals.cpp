// Stop signals: a handler that records SIGTERM, SIGINT or SIGHUP and wakes a pipe, and the ending by it.
#include "platform/stop_signals.h"

#include <SDL2/SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

// Asked to stop, interrupted at the terminal, or the terminal or the session gone.
constexpr int stopSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t arrivedSignal = 0;
int wakePipe[2] = {-1, -1};
bool caught = false;

void onStopSignal(int signal) {
    const int savedErrno = errno;
    if (arrivedSignal == 0) arrivedSignal = signal;
    if (wakePipe[1] >= 0) {
        // A full pipe is readable already, which is all a reader needs to know.
        const char wake = 1;
        const ssize_t written = write(wakePipe[1], &wake, 1);
        (void)written;
    }
    errno = savedErrno;
}

void catchUnlessIgnored(int signal) {
    struct sigaction previous = {};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int stop : stopSignals) sigaddset(&action.sa_mask, stop);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void catchStopSignals() {
    if (caught) return;
    caught = true;
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    // SDL would otherwise turn SIGTERM and SIGINT into a quit event of its own, which a box it
    // shows never sees.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (const int stop : stopSignals) catchUnlessIgnored(stop);
}

bool stopRequested() { return arrivedSignal != 0; }

int stopSignalDescriptor() { return wakePipe[0]; }

void endForStopSignal() {
    const int signal = arrivedSignal;
    if (signal == 0) return;
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    // Only a signal that cannot end the process gets here.
    _exit(128 + signal);
}
