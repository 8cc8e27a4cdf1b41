// Picture area: where the game's 4:3 picture stands in a window of any size, and how a point of
// the window maps into the picture's own units.
#pragma once

// A rectangle of the window's client area in pixels, origin top left, y down.
struct PictureArea {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
};

// The largest 4:3 rectangle that fits a client area of width x height, centred (an odd pixel of
// bar goes below or to the right). The rest of the client area is the black bars. A client area
// under one pixel counts as one pixel, so the area is never empty.
PictureArea pictureArea(int clientWidth, int clientHeight);

// The client pixel (clientX, clientY) in a frame of frameWidth x frameHeight units laid over the
// area (the 800 x 600 overlay): rounded down, and outside 0..frameWidth-1 or 0..frameHeight-1
// when the pixel lies in a bar, so a click there hits nothing in the frame.
void areaPointInFrame(const PictureArea& area, int clientX, int clientY, int frameWidth, int frameHeight, int& x,
                      int& y);
