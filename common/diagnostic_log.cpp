// Diagnostic log: the stream and its opening.
#include "common/diagnostic_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::ofstream diagnosticLog;

namespace {

// A FIFO or a socket at the log's name would stall the start (an open for writing waits for a
// reader) or end the game when its reader goes away, so the log is only opened on anything else:
// a regular file, a new one, or a device such as /dev/null that a player chose to silence it.
bool mayHoldTheLog(const char* path) {
    const int descriptor = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    struct stat status;
    const bool usable = fstat(descriptor, &status) == 0 && !S_ISFIFO(status.st_mode) && !S_ISSOCK(status.st_mode);
    close(descriptor);
    return usable;
}

}  // namespace

bool openDiagnosticLog(const char* path) {
    if (diagnosticLog.is_open()) diagnosticLog.close();
    diagnosticLog.clear();
    if (!mayHoldTheLog(path)) return false;
    diagnosticLog.open(path, std::ios::out | std::ios::trunc);
    return diagnosticLog.is_open();
}
