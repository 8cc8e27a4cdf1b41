// Still frames: one frame of a pose with the animations held, read back whole, and their comparison.
#include "still_frames.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "common/frame_time.h"
#include "common/game_flags.h"
#include "models/level_of_detail.h"
#include "physics/boat.h"
#include "world/scene.h"

std::vector<std::uint8_t> stillFrame(const TourPose& pose, bool engineRunning) {
    inGame = true;
    playerBoat.engineRunning = engineRunning;
    playerBoat.speed = 0;
    playerBoat.position = Vector3(pose.x, 1.5f, pose.z);
    playerBoat.orientation = Vector3(0, pose.heading, 0);
    // With inGame true, renderScene moves the boat through updateBoat before drawing, so the
    // rocking state has to be saved ahead of that call.
    const float rock = playerBoat.rockAngle;
    const bool rising = playerBoat.rockRising;
    frameTime = 0;
    renderScene();
    playerBoat.rockAngle = rock;
    playerBoat.rockRising = rising;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<std::uint8_t> pixels(std::size_t(viewport[2]) * viewport[3] * 3);
    // Nothing has swapped the buffers yet, so the finished frame is still in the back buffer.
    glReadBuffer(GL_BACK);
    // The default alignment of 4 would pad rows and overrun the buffer: 801 pixels take 2403
    // bytes, padded to 2404.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

FrameDifference compareFrames(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    FrameDifference d;
    // Stops at the shorter frame's last whole pixel, so an empty frame yields zero counts.
    for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
        int worst = 0;
        // Largest channel gap: (10, 20, 30) against (12, 20, 25) gives 5.
        for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(a[i + k]) - int(b[i + k])));
        d.differing += worst > 0;
        d.farOff += worst > levelOfDetailFarOffLevels;
    }
    return d;
}
