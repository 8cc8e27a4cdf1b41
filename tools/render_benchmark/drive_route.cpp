// Drive route: a closed course of waypoints over open water, walked at a fixed distance a frame.
#include "drive_route.h"

#include <cmath>
#include <iterator>

namespace {

struct Waypoint {
    float x, z;
};

// Every leg keeps to water deeper than the grounding height, mostly a few hundred units off the
// shores, so the views take in beaches, slopes full of plants, piers and open sea.
const Waypoint course[] = {
    {6300, 3300}, {5250, 3250}, {4300, 3650}, {3000, 3900}, {2850, 4700}, {3300, 5650}, {4600, 6250},
    {5400, 6420}, {6500, 6300}, {7100, 6850}, {7650, 6100}, {6900, 5700}, {6600, 4400}, {6300, 3300},
};
constexpr int legCount = int(std::size(course)) - 1;
constexpr double unitsPerFrame = 24.0;
// Across a bend the heading turns from one leg's to the next over this distance on either side.
constexpr double bendHalfLength = 120.0;
constexpr double degreesPerRadian = 57.29577951308232;

double legLength(int leg) {
    return std::hypot(double(course[leg + 1].x) - course[leg].x, double(course[leg + 1].z) - course[leg].z);
}

double courseLength() {
    double total = 0;
    for (int leg = 0; leg < legCount; ++leg) total += legLength(leg);
    return total;
}

// The heading that looks along a leg.
double legHeading(int leg) {
    const double dx = double(course[leg + 1].x) - course[leg].x, dz = double(course[leg + 1].z) - course[leg].z;
    return std::atan2(-dx, -dz) * degreesPerRadian;
}

}  // namespace

int driveFrameCount() { return int(courseLength() / unitsPerFrame); }

DrivePose drivePose(int frame) {
    const int frames = driveFrameCount();
    frame = ((frame % frames) + frames) % frames;
    double along = frame * unitsPerFrame;
    int leg = 0;
    while (leg < legCount - 1 && along > legLength(leg)) along -= legLength(leg++);
    const double length = legLength(leg), share = along / length;
    const Waypoint& a = course[leg];
    const Waypoint& b = course[leg + 1];
    DrivePose pose;
    pose.x = float(a.x + (b.x - a.x) * share);
    pose.z = float(a.z + (b.z - a.z) * share);
    // Near a leg's ends the heading blends with the neighbouring leg's, halfway at the waypoint.
    double heading = legHeading(leg);
    auto blendTowards = [&](int other, double distanceToBend) {
        double turn = legHeading((other + legCount) % legCount) - heading;
        while (turn > 180) turn -= 360;
        while (turn < -180) turn += 360;
        heading += turn * 0.5 * (1 - distanceToBend / bendHalfLength);
    };
    if (length - along < bendHalfLength)
        blendTowards(leg + 1, length - along);
    else if (along < bendHalfLength)
        blendTowards(leg - 1, along);
    if (heading < 0) heading += 360;
    pose.heading = float(heading);
    return pose;
}
