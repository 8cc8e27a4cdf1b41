// Picture area: the letterboxed 4:3 rectangle of a window and the mapping of its points.
#include "platform/picture_area.h"

#include <algorithm>

namespace {

// a / b rounded towards minus infinity, for b > 0: a pixel left of the area maps left of 0.
long long floorDivide(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

PictureArea pictureArea(int clientWidth, int clientHeight) {
    const long long width = std::max(clientWidth, 1), height = std::max(clientHeight, 1);
    PictureArea area;
    if (width * 3 >= height * 4) {
        // Wider than 4:3: bars left and right.
        area.height = int(height);
        area.width = int(std::max(height * 4 / 3, 1LL));
    } else {
        area.width = int(width);
        area.height = int(std::max(width * 3 / 4, 1LL));
    }
    area.x = int((width - area.width) / 2);
    area.y = int((height - area.height) / 2);
    return area;
}

void areaPointInFrame(const PictureArea& area, int clientX, int clientY, int frameWidth, int frameHeight, int& x,
                      int& y) {
    x = int(floorDivide((static_cast<long long>(clientX) - area.x) * frameWidth, area.width));
    y = int(floorDivide((static_cast<long long>(clientY) - area.y) * frameHeight, area.height));
}
