// Window procedure: the key, click and activity flags it writes.
#include "app/input.h"

#include "app/window.h"

namespace {

// Keys pressed since the last frame (no frame has seen the press yet), and those of them whose
// release has already arrived and waits for the frame.
bool pressUnseen[256] = {};
bool releasePending[256] = {};

}  // namespace

LRESULT windowProcedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        // Only minimising stops the game; losing the focus to another window does not.
        windowActive = highWord(wParam) == 0;
        return 0;
    case WM_SYSCOMMAND: {
        const unsigned command = unsigned(wParam) & 0xFFF0;
        if (command == SC_SCREENSAVE || command == SC_MONITORPOWER) return 0;
        break;
    }
    case WM_CLOSE:
        postQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        // An auto-repeat (the key was already down, bit 30) changes nothing: the key is recorded
        // down already, and an entry that game code cleared to take one press (Space closing one
        // panel, R switching the reflections once) stays taken until the key is pressed anew.
        if ((std::uintptr_t(lParam) >> 30) & 1) return 0;
        // Virtual-key codes are below 256; the mask keeps a stray value inside the array.
        keyState[wParam & 0xFF] = true;
        pressUnseen[wParam & 0xFF] = true;
        releasePending[wParam & 0xFF] = false;
        return 0;
    case WM_KEYUP:
        // A tap that began and ended between two frames would otherwise never be seen at all.
        if (pressUnseen[wParam & 0xFF]) {
            releasePending[wParam & 0xFF] = true;
        } else {
            keyState[wParam & 0xFF] = false;
        }
        return 0;
    case WM_SIZE:
        resizeViewport(int(lowWord(WPARAM(lParam))), int(highWord(WPARAM(lParam))));
        return 0;
    case WM_LBUTTONUP:
        mouseClicked = true;
        return 0;
    default:
        break;
    }
    return defWindowProc(window, message, wParam, lParam);
}

void applyPendingReleases() {
    for (int key = 0; key < 256; ++key) applyPendingRelease(key);
}

void applyPendingRelease(int virtualKey) {
    const int key = virtualKey & 0xFF;
    if (releasePending[key]) keyState[key] = false;
    releasePending[key] = false;
    pressUnseen[key] = false;
}
