// Boat pilot: route following by throttle, brake and steering keys, with a stopping speed profile.
#include "support/boat_pilot.h"

#include <algorithm>
#include <cmath>

#include "common/input_state.h"
#include "physics/boat.h"

namespace {

constexpr float degreesToRadians = 0.017453292f;
constexpr int keyE = 69, keyW = 87, keyS = 83, keyA = 65, keyD = 68;
// Below this the boat neither turns nor coasts (it stops dead).
constexpr float standingSpeed = 0.5f;
// Steering is held while the way of travel is off the aim by more than this, in degrees.
constexpr float steeringDeadband = 0.4f;
// Braking with the opposite key builds up like the throttle does: from speed v the boat stops in
// sqrt(v / 10) seconds over two thirds of v times that. Only this share of the distance left is
// planned for, and a few units are kept in hand.
constexpr float brakingShare = 0.7f;
constexpr float brakingReserve = 6;
constexpr float stallSeconds = 6;

// The most speed from which the boat still stops within the distance.
float stoppingSpeed(float distance) {
    const float usable = brakingShare * distance - brakingReserve;
    if (usable <= 0) return 0;
    return std::pow(usable * 1.5f * std::sqrt(10.0f), 2.0f / 3.0f);
}

// The last pose of the stretch that starts at pose first and is driven in one direction.
size_t stretchEndFrom(const Route& route, size_t first) {
    const size_t n = route.poses.size();
    if (first + 1 >= n) return n - 1;
    const bool reverse = route.poses[first + 1].reverse;
    size_t last = first + 1;
    while (last + 1 < n && route.poses[last + 1].reverse == reverse) ++last;
    return last;
}

// The way the boat travels at a heading, forwards or backwards.
void travelDirection(float heading, bool reverse, float& x, float& z) {
    const float h = heading * degreesToRadians;
    const float sign = reverse ? 1.0f : -1.0f;
    x = sign * std::sin(h);
    z = sign * std::cos(h);
}

}  // namespace

void followRoute(BoatPilot& pilot, const Route& route) {
    pilot.route = route;
    pilot.distanceAlong.assign(route.poses.size(), 0);
    for (size_t k = 1; k < route.poses.size(); ++k) {
        const RoutePose &a = route.poses[k - 1], &b = route.poses[k];
        pilot.distanceAlong[k] = pilot.distanceAlong[k - 1] + std::hypot(b.x - a.x, b.z - a.z);
    }
    pilot.progress = 0;
    pilot.stretchEnd = route.poses.empty() ? 0 : stretchEndFrom(route, 0);
    pilot.stalledFrames = 0;
    pilot.crossTrack = 0;
}

PilotState pilotBoat(BoatPilot& pilot, const Boat& boat, float frameSeconds, PilotKeys& keys) {
    keys = PilotKeys();
    const std::vector<RoutePose>& poses = pilot.route.poses;
    const float bx = boat.position.x, bz = boat.position.z;
    if (poses.size() < 2) {
        // Nothing to follow: stand still.
        if (boat.speed < -standingSpeed) keys.backward = pilot.lastThrottle != 1;
        if (boat.speed > standingSpeed) keys.forward = pilot.lastThrottle != -1;
        pilot.lastThrottle = keys.forward ? 1 : keys.backward ? -1 : 0;
        return std::fabs(boat.speed) < 1 ? PilotState::Arrived : PilotState::Driving;
    }
    for (int pass = 0; pass < 2; ++pass) {
        // Where on the stretch the boat is: the nearest point of the next few route pieces.
        float best = 1e30f, along = 0;
        size_t bestPiece = pilot.progress;
        const size_t lastPiece = pilot.stretchEnd - 1;
        for (size_t k = pilot.progress; k <= std::min(lastPiece, pilot.progress + 40); ++k) {
            const RoutePose &a = poses[k], &b = poses[k + 1];
            const float ex = b.x - a.x, ez = b.z - a.z;
            const float length2 = ex * ex + ez * ez;
            float t = length2 > 0 ? ((bx - a.x) * ex + (bz - a.z) * ez) / length2 : 0;
            t = std::clamp(t, 0.0f, 1.0f);
            const float d = std::hypot(a.x + t * ex - bx, a.z + t * ez - bz);
            if (d < best) {
                best = d;
                bestPiece = k;
                along = pilot.distanceAlong[k] + t * std::sqrt(length2);
            }
        }
        pilot.progress = bestPiece;
        pilot.crossTrack = best;
        const RoutePose& end = poses[pilot.stretchEnd];
        const bool reverse = end.reverse;
        float remaining = pilot.distanceAlong[pilot.stretchEnd] - along;
        if (bestPiece + 1 == pilot.stretchEnd) {
            // Past the end of the stretch the distance left turns negative.
            float dx, dz;
            travelDirection(end.heading, reverse, dx, dz);
            const float beyond = (bx - end.x) * dx + (bz - end.z) * dz;
            if (beyond > 0) remaining = -beyond;
        }
        const bool finalStretch = pilot.stretchEnd + 1 == poses.size();
        if (!finalStretch && remaining < 8 && std::fabs(boat.speed) < 1.5f && pass == 0) {
            pilot.progress = pilot.stretchEnd;
            pilot.stretchEnd = stretchEndFrom(pilot.route, pilot.progress);
            continue;
        }
        if (finalStretch && remaining < 4 && std::fabs(boat.speed) < 1) return PilotState::Arrived;
        if (best > pilot.offRouteDistance) return PilotState::OffRoute;

        // Throttle: the speed that can still stop by the end of the stretch, and the slow pass
        // by the station at its end.
        float target = std::min(reverse ? pilot.reverseSpeed : pilot.cruiseSpeed, stoppingSpeed(remaining));
        if (finalStretch && remaining > 2) target = std::max(target, pilot.dockingSpeed);
        if (!finalStretch && remaining > 4) target = std::max(target, 3.0f);
        const float along_speed = reverse ? boat.speed : -boat.speed;  // positive: the right way
        const float band = std::max(1.0f, 0.03f * target);
        int push = 0;  // +1 on, -1 brake
        if (along_speed < target - band) push = 1;
        else if (along_speed > target + band && !(target == 0 && along_speed < 1.0f)) push = -1;
        int throttle = push == 0 ? 0 : ((push == 1) != reverse ? 1 : -1);  // +1 W, -1 S
        // Changing straight from one key to the other would carry the built-up push over; one
        // frame off the keys lets it go.
        if (throttle != 0 && throttle == -pilot.lastThrottle) throttle = 0;
        keys.forward = throttle == 1;
        keys.backward = throttle == -1;
        pilot.lastThrottle = throttle;

        // Steering: aim the way of travel at a point ahead on the route.
        const float lookahead = reverse ? 18.0f : std::clamp(0.45f * std::fabs(boat.speed), 25.0f, 90.0f);
        const float aimAt = along + lookahead;
        float ax, az;
        if (aimAt >= pilot.distanceAlong[pilot.stretchEnd]) {
            float dx, dz;
            travelDirection(end.heading, reverse, dx, dz);
            const float past = aimAt - pilot.distanceAlong[pilot.stretchEnd];
            ax = end.x + dx * past;
            az = end.z + dz * past;
        } else {
            size_t k = pilot.progress;
            while (k + 1 < pilot.stretchEnd && pilot.distanceAlong[k + 1] < aimAt) ++k;
            const RoutePose &a = poses[k], &b = poses[k + 1];
            const float piece = pilot.distanceAlong[k + 1] - pilot.distanceAlong[k];
            const float t = piece > 0 ? (aimAt - pilot.distanceAlong[k]) / piece : 0;
            ax = a.x + t * (b.x - a.x);
            az = a.z + t * (b.z - a.z);
        }
        float mx, mz;
        travelDirection(boat.orientation.y, reverse, mx, mz);
        const float tx = ax - bx, tz = az - bz;
        const float cross = mx * tz - mz * tx, dot = mx * tx + mz * tz;
        const float error = std::atan2(cross, dot) / degreesToRadians;
        // A raised heading turns the way of travel towards negative cross products.
        if (error < -steeringDeadband) keys.left = true;
        if (error > steeringDeadband) keys.right = true;

        if (std::fabs(boat.speed) < standingSpeed && remaining > 8) {
            if (++pilot.stalledFrames * frameSeconds > stallSeconds) return PilotState::OffRoute;
        } else {
            pilot.stalledFrames = 0;
        }
        return PilotState::Driving;
    }
    return PilotState::Driving;
}

void pressPilotKeys(const PilotKeys& keys) {
    keyState[keyE] = keys.engine;
    keyState[keyW] = keys.forward;
    keyState[keyS] = keys.backward;
    keyState[keyA] = keys.left;
    keyState[keyD] = keys.right;
}
