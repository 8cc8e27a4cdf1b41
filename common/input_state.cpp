// Input state: the flags the window procedure and the main loop write.
#include "common/input_state.h"

bool keyState[256] = {};
bool mouseClicked = false;
bool windowActive = true;
bool escapeRequested = false;
