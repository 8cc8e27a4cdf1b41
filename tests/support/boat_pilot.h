// Boat pilot: the keys a player would press, frame by frame, to drive the boat along a route and dock.
#pragma once

#include <cstddef>
#include <vector>

#include "support/route_planner.h"

struct Boat;

// The boat's keys for one frame.
struct PilotKeys {
    bool engine = false;    // E
    bool forward = false;   // W
    bool backward = false;  // S
    bool left = false;      // A, the heading rises
    bool right = false;     // D
};

enum class PilotState {
    Driving,   // on the route
    Arrived,   // at the route's end, stopped or slow enough to dock
    OffRoute,  // too far from the route, or not getting on: it wants a new one
};

// Follows one route: the throttle keeps a speed that can always stop (or slow to docking speed)
// by the end of the stretch, pressing the opposite key to brake, and the steering aims the way of
// travel at a point a little ahead on the route. A stretch that the boat backs along ends with a
// stop before the boat goes forwards again, and the other way round.
struct BoatPilot {
    Route route;
    std::vector<float> distanceAlong;  // route length up to each pose
    std::size_t progress = 0;               // the route stretch (pose to next pose) the boat is on
    std::size_t stretchEnd = 0;             // last pose of the stretch driven in one direction
    int lastThrottle = 0;              // +1 forward key, -1 backward key, 0 none in the last frame
    int stalledFrames = 0;
    float cruiseSpeed = 170;     // units per second on open water
    float reverseSpeed = 22;     // backing
    float dockingSpeed = 6;      // the slow pass by the station, below the game's docking speed
    float offRouteDistance = 40; // further than this from the route asks for a new route
    float crossTrack = 0;        // the boat's distance from the route in the last frame
};

// Starts following the route (the pilot's other fields keep their settings).
void followRoute(BoatPilot& pilot, const Route& route);

// One frame's keys for the boat, and whether the route still serves.
PilotState pilotBoat(BoatPilot& pilot, const Boat& boat, float frameSeconds, PilotKeys& keys);

// Writes the keys into the game's key state (E, W, S, A, D), releasing the ones not pressed.
void pressPilotKeys(const PilotKeys& keys);
