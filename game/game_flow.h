// Game flow: the frame function the main loop calls once per frame.
#pragma once

struct GameFlow {
    // Draws one frame into the back buffer; the loop presents it.
    void runFrame();
};

extern GameFlow gameFlow;
