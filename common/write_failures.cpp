// Write failures: how long each failure's line has left on screen.
#include "common/write_failures.h"

namespace {

double secondsLeft[writeFailureKinds] = {};

}  // namespace

void showWriteFailure(WriteFailure failure) { secondsLeft[failure] = writeFailureNoticeSeconds; }

bool writeFailureShown(WriteFailure failure, double elapsed) {
    if (secondsLeft[failure] <= 0) return false;
    secondsLeft[failure] -= elapsed;
    return true;
}

void clearWriteFailures() {
    for (double& left : secondsLeft) left = 0;
}
