// Clock: the monotonic system clock in milliseconds.
#include "platform/clock.h"

#include <time.h>

double clockMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The monotonic clock counts from boot, so it is well above 0; the 1 keeps it so regardless,
    // since the frame timing reads 0 as "no frame measured yet".
    return 1.0 + double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}
