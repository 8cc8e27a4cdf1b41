// Draw statistics: how many draw calls a frame issued, for the renderer's benchmark.
#pragma once

struct DrawStats {
    int drawCalls = 0;  // glDrawArrays calls and glBegin/glEnd batches since the last reset
};

extern DrawStats drawStats;
