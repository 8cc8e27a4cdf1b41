// Overlay pictures: a loaded picture drawn upright as one quad in overlay space.
#pragma once

// Binds textureNames[slot] and draws it from (left, top) to (right, bottom) in overlay space (y
// down), the picture the right way up as an image viewer shows it: the loader stores rows bottom-up,
// so texture row t = 1 lands on the top edge. Draws with the current colour, blending and depth
// state; leaves the texture bound and changes no other state.
void drawUprightPicture(int slot, float left, float top, float right, float bottom);
