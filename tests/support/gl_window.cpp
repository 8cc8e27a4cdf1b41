// Test support: opens the game window once per process and reads its back buffer.
#include "support/gl_window.h"

#include <GL/gl.h>

#include "app/window.h"
#include "game/startup.h"
#include "platform/message_box.h"
#include "world/scene.h"

bool openTestWindow() {
    // Windowed, so no display mode changes under the other tests; boxes are answered, not shown;
    // only the start of the startup sequence, so the tests need none of the game's content.
    static const bool opened = [] {
        answerMessageBoxesAutomatically(IDYES);
        windowStartup = runStartupBasics;
        return openWindow(800, 600, 32, false);
    }();
    return opened;
}

void loadOverlayFrame() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    setOverlayProjection();
}

std::vector<std::uint8_t> readBackBuffer() {
    std::vector<std::uint8_t> pixels(800 * 600 * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

Rgb pixelAt(const std::vector<std::uint8_t>& frame, int x, int y) {
    if (x < 0 || x >= 800 || y < 0 || y >= 600 || frame.size() < 800 * 600 * 3) return Rgb{-1, -1, -1};
    const std::size_t at = (std::size_t(599 - y) * 800 + std::size_t(x)) * 3;
    return Rgb{frame[at], frame[at + 1], frame[at + 2]};
}
