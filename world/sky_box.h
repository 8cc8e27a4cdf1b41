// Sky box: the textured box around the world, drawn first in every frame.
#pragma once

struct SkyBox {
    int firstSlot = 0;          // slot of top.bmp; the other six follow it
    float halfSize = 50000.0f;  // x and z run from -halfSize to halfSize
    float halfHeight = 25000.0f;
};

extern SkyBox skyBox;

// Loads the seven faces into consecutive texture slots.
void loadSkyBox();

// Draws the box with depth testing off, 6.5 units lowered so its floor lies just under the water.
// Leaves the depth test on, the scissor test off and the current matrix as it found it.
void drawSkyBox();
