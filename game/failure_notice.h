// Failure notices: the lines that tell the player a file was not written, each on a box of its own.
#pragma once

// A rectangle of the overlay, in units (y down).
struct NoticeBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The box a notice of text (smallFont, Windows-1250) with its baseline starting at (x, y) stands
// on: the text's advance and the font's reach above and below the baseline, with a margin.
NoticeBox failureNoticeBox(const char* text, int x, int y);

// Draws the notice: failureNoticeBox filled in the message panels' parchment with their navy
// border, and text on it in a dark red that keeps a contrast of over 6 : 1 to the parchment
// whatever the scene behind shows. Leaves what printText leaves: lighting and the depth test
// off, 2D texturing on, blending off, the alpha test on and the colour white.
void drawFailureNotice(const char* text, int x, int y);
