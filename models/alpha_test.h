// Alpha test: switched off around draws whose texture holds no colour-keyed texel.
#pragma once

// Every texel of a key-free picture has alpha 0, so the program-wide alpha test (LEQUAL 0) passes
// every fragment drawn with it on unit 0; with the test off the renderer may reject hidden
// fragments before it shades them. Switches the test off, and returns true, only while the
// drawers' savings are on (triangleSieveEnabled), the test is on and the slot is key-free.
bool switchAlphaTestOffFor(int slot);

// Switches the alpha test back on when switchedOff (what switchAlphaTestOffFor returned).
void restoreAlphaTest(bool switchedOff);
