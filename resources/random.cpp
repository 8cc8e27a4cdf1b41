// The program's linear congruential generator.
#include "resources/random.h"

#include <cstdint>

namespace {
std::uint32_t randomState = 1;
}

int nextRandom() {
    // Unsigned arithmetic wraps modulo 2^32; from state 1 it gives 2745024, returned as 41.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

void resetRandom() { randomState = 1; }
