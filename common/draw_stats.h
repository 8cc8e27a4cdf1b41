// Draw statistics: how many draw calls a frame issued, for the renderer's benchmark.
#pragma once

struct DrawStats {
    int drawCalls = 0;  // glDrawArrays calls and glBegin/glEnd batches since the last reset
};

// Counted by every draw the models make; whoever measures sets drawCalls to 0 before a frame.
extern DrawStats drawStats;
