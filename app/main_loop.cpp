// Main loop globals: frame time, the Escape request and the diagnostic log.
#include "app/main_loop.h"

double frameTime = 0;
double previousClock = 0;
bool escapeRequested = false;
std::ofstream diagnosticLog("out.out", std::ios::out | std::ios::trunc);
