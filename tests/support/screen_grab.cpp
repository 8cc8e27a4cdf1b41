// Test support: reading the screen back and comparing it with a picture.
#include "support/screen_grab.h"

#include <X11/Xutil.h>

#include <cstdlib>

ScreenShot grabScreen(Display* display, int left, int top, int width, int height) {
    ScreenShot screen;
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, unsigned(width), unsigned(height),
                              AllPlanes, ZPixmap);
    if (!image) return screen;
    screen.pixels.resize(800 * 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            // The pixel under the middle of the overlay unit, where a picture drawn one texel a
            // unit shows that texel least blended with its neighbours.
            const unsigned long p = XGetPixel(image, (2 * x + 1) * width / 1600, (2 * y + 1) * height / 1200);
            screen.pixels[std::size_t(y) * 800 + std::size_t(x)] = {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF),
                                                                   int(p & 0xFF)};
        }
    XDestroyImage(image);
    return screen;
}

double shareShowing(const ScreenShot& screen, const BitmapImage& picture) {
    if (screen.pixels.empty() || picture.width == 0) return 0;
    int samples = 0, matches = 0;
    for (int y = 5; y < 600; y += 23)
        for (int x = 5; x < 800; x += 29) {
            const int row = (1023 - y) * picture.height / 1024, column = x * picture.width / 1024;
            const std::uint8_t* t = &picture.rgba[(std::size_t(row) * picture.width + column) * 4];
            if (t[3] != 0) continue;
            const Pixel p = screen.at(x, y);
            ++samples;
            if (std::abs(p.r - t[0]) < 24 && std::abs(p.g - t[1]) < 24 && std::abs(p.b - t[2]) < 24) ++matches;
        }
    return samples ? double(matches) / samples : 0;
}
