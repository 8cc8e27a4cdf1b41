// Pixel checks: the frames read back at the window's size and compared pixel by pixel.
#include "pixel_checks.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/window.h"
#include "bay_window.h"
#include "checked_views.h"
#include "common/frame_time.h"
#include "common/game_flags.h"
#include "models/level_of_detail.h"
#include "physics/boat.h"
#include "process_figures.h"
#include "still_frames.h"
#include "world/scene.h"

namespace {

// Relaunches the program as a child that draws each checked view twice per drawing saving, once
// without it and once with it, and judges the pixels that differ. The child keeps the worst counts
// over the views and prints one line per saving, starting with "check ". The parent finds those
// lines in the child's output by that prefix and returns them without it. The savings are global
// switches, so they are set before each frame is drawn.
int viewportWidth = 0, viewportHeight = 0;

// One frame of the view; on the drive the engine runs, with the spray it has.
std::vector<std::uint8_t> frameOf(const CheckedView& view) {
    reflectionsEnabled = view.reflections;
    return stillFrame(view.pose, view.onTheDrive);
}

struct Savings {
    unsigned flushes;
    bool detail;
};

// Sets both switches each time, so nothing of the previous row's settings carries over into the
// next frame.
void apply(const Savings& s) {
    passFlushes = s.flushes;
    levelOfDetailEnabled = s.detail;
}

}  // namespace

int runPixelCheckChild(int width, int height, PoolArrays arrays) {
    if (!openBenchmarkWindow(width, height)) return 1;
    loadBay();
    bindPoolArrays(arrays);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    viewportWidth = viewport[2];
    viewportHeight = viewport[3];
    // A spray to look at on the drive: a few moments of the engine running.
    inGame = true;
    playerBoat.engineRunning = true;
    // 30 frames of 0.02 s make 0.6 s of simulated time.
    for (int frame = 0; frame < 30; ++frame) {
        frameTime = 0.02;
        renderScene();
    }

    struct Row {
        const char* what;
        Savings on, off;
        bool exact;  // bit for bit; otherwise within the level-of-detail bound
        int worst = 0, worstFarOff = 0, sameViews = 0;
    };
    // Read before the first apply() overwrites them. Each row varies one saving and keeps the
    // other as the command line left it; if a saving was already off, its row compares equal
    // settings.
    const unsigned flushes = passFlushes;
    const bool detail = levelOfDetailEnabled;
    Row rows[] = {
        {"flushes between the passes", {flushes, detail}, {0, detail}, true},
        {"the level of detail (against --exact)", {flushes, detail}, {flushes, false}, false},
    };
    const std::vector<CheckedView> views = checkedViews();
    for (const CheckedView& view : views) {
        for (Row& row : rows) {
            apply(row.off);
            const auto off = frameOf(view);
            apply(row.on);
            const FrameDifference d = compareFrames(off, frameOf(view));
            row.worst = std::max(row.worst, d.differing);
            // The two maxima are taken separately and may come from different views.
            row.worstFarOff = std::max(row.worstFarOff, d.farOff);
            row.sameViews += d.differing == 0;
        }
    }
    const double pixels = double(viewportWidth) * viewportHeight;
    for (const Row& row : rows) {
        // An exact row allows no differing pixel in any view; the other must keep both counts
        // within their shares of the window. At 800 x 600, a share of 0.001 would allow 480
        // pixels.
        const bool holds = row.exact ? row.worst == 0
                                     : row.worst <= levelOfDetailDifferingShare * pixels &&
                                           row.worstFarOff <= levelOfDetailFarOffShare * pixels;
        std::printf("check %s: %d of %zu views the same bit for bit; worst %d pixels differ (%.4f %%), %d by more "
                    "than %d levels: %s\n",
                    row.what, row.sameViews, views.size(), row.worst, 100.0 * row.worst / pixels, row.worstFarOff,
                    levelOfDetailFarOffLevels,
                    holds ? (row.exact ? "holds" : "within the bound") : (row.exact ? "FAILS" : "OUT OF BOUND"));
    }
    std::fflush(stdout);
    closeWindow();
    // A check that does not hold shows only in its printed line, not in the exit status.
    return 0;
}

std::string measurePixelChecks(const char* self, const std::vector<std::string>& switches, int width, int height) {
    std::vector<std::string> args = {self, "--pixel-check-child", std::to_string(width), std::to_string(height)};
    args.insert(args.end(), switches.begin(), switches.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the child has
    // run.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::string report;
    if (!runChildForReport(argv.data(), report)) return "the pixel-check child failed\n";
    std::string lines;
    for (std::size_t at = report.find("check "); at != std::string::npos; at = report.find("\ncheck ", at + 1)) {
        if (report[at] == '\n') ++at;
        const std::size_t end = report.find('\n', at);
        // Skips the 6 characters of "check " and keeps the newline: for "check a: x\n" at 0, end
        // is 10 and 5 characters are taken.
        lines += report.substr(at + 6, end == std::string::npos ? std::string::npos : end + 1 - (at + 6));
    }
    return lines;
}
