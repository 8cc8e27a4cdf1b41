// Failure notices: a parchment box in the panels' style behind a line in dark red.
#include "game/failure_notice.h"

#include <GL/gl.h>

#include "resources/glyph_font.h"

namespace {

// smallFont's letters reach 19 units above the baseline (the accents of the Czech capitals) and
// 5 below it; the box leaves a little room around them.
constexpr int reachAbove = 19, reachBelow = 5;
constexpr int marginX = 6, marginY = 3;
// The border's width in units, as the message panel's navy edge is seen.
constexpr int borderWidth = 2;

// The colours of the message panels' picture (data/textures/hud/zatext.bmp): its parchment and
// its navy edge. The text's dark red against the parchment: 6 : 1 by the relative luminance of
// sRGB colours, the contrast readable text asks for (4.5 : 1) with room to spare.
constexpr float parchment[3] = {244 / 255.0f, 234 / 255.0f, 208 / 255.0f};
constexpr float navy[3] = {48 / 255.0f, 78 / 255.0f, 130 / 255.0f};
constexpr float noticeRed[3] = {0.7f, 0, 0};

void fillBox(int left, int top, int right, int bottom) {
    glBegin(GL_QUADS);
    glVertex2i(left, top);
    glVertex2i(right, top);
    glVertex2i(right, bottom);
    glVertex2i(left, bottom);
    glEnd();
}

}  // namespace

NoticeBox failureNoticeBox(const char* text, int x, int y) {
    NoticeBox box;
    box.left = x - marginX - borderWidth;
    box.right = x + printedWidth(smallFont, text) + marginX + borderWidth;
    box.top = y - reachAbove - marginY - borderWidth;
    box.bottom = y + reachBelow + marginY + borderWidth;
    return box;
}

void drawFailureNotice(const char* text, int x, int y) {
    const NoticeBox box = failureNoticeBox(text, x, y);
    // A plain opaque box: no texture, and no alpha test, which would discard its colour's alpha.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor3fv(navy);
    fillBox(box.left, box.top, box.right, box.bottom);
    glColor3fv(parchment);
    fillBox(box.left + borderWidth, box.top + borderWidth, box.right - borderWidth, box.bottom - borderWidth);
    glEnable(GL_TEXTURE_2D);
    printText(text, smallFont, x, y, noticeRed[0], noticeRed[1], noticeRed[2]);
}
