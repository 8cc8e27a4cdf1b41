// Frame time: the one value the main loop measures and the whole game reads.
#include "common/frame_time.h"

double frameTime = 0;
