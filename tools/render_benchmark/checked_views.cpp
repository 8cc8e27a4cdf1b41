// Checked views: the tour twice over, then the drive's frames at their spacing.
#include "checked_views.h"

#include "drive_route.h"

std::vector<CheckedView> checkedViews() {
    std::vector<CheckedView> views;
    for (bool reflections : {true, false})
        for (std::size_t k = 0; k < tourPoseCount; ++k) views.push_back({tourPoses[k], reflections, false});
    for (int frame = 0; frame < driveFrameCount(); frame += checkedDriveFramesApart) {
        const DrivePose p = drivePose(frame);
        views.push_back({{p.x, p.z, p.heading}, true, true});
    }
    return views;
}
