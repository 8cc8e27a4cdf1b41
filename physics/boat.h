// Boat: the player's powerboat and the one shown behind the menu; controls, engine, crashes.
#pragma once

#include <deque>

#include "physics/rate_integrator.h"
#include "physics/vector3.h"
#include "platform/sound.h"

// The boat's fixed channels: the engine plays on its own channel, crashes always on channel 3.
constexpr int boatEngineChannel = 1;
constexpr int crashChannel = 3;
// Ground higher than this under the boat's position grounds it.
constexpr float groundingHeight = -3.0f;
// Speeds in units per second; a boat's forward speed is negative.
constexpr float boatMaxSpeed = 200.0f;
constexpr float boatThrustStep = 20.0f;
// The engine's pitch moves by this much per frame (not per second), up to the top pitch.
constexpr float enginePitchStep = 1000.0f;
constexpr float engineTopFrequency = 70000.0f;
constexpr int engineIdleVolume = 250;

struct Boat {
    Vector3 position = Vector3(0, 0, 0);
    // The positions after the last two frames that hit nothing and stayed within the hard limit,
    // oldest first: a crash puts the boat back to the oldest.
    std::deque<Vector3> positionHistory;
    Vector3 orientation = Vector3(0, 0, 0);  // x pitch, y heading, z roll, degrees
    std::deque<Vector3> orientationHistory;
    int modelIndex = 0;  // entry of the vehicle model list to draw
    float rockAngle = 0;
    bool rockRising = false;
    bool engineRunning = false;  // also true while the engine starts
    bool engineStarting = false;
    bool engineStopping = false;
    bool hornSounding = false;  // cleared in a later frame once the horn's channel is silent
    int hornChannel = -1;       // the channel the horn last played on; -1 none, or taken over since
    float engineFrequency = 0;  // Hz
    float idleFrequency = 0;    // Hz, as the sound layer reports the idle loop
    float speed = 0;            // units per second along the heading, negative forward
    float maxSpeed = 0;
    float thrust = 0;
    float thrustStep = 0;
    bool crashed = false;
    bool collisionFlag = false;  // set by the pier test and the playing-area limits; cleared here
    Vector3 hullCorners[4];      // the hull rectangle in the ground plane as (x, z, 0)
    int boatCondition = 0;
    RateIntegrator acceleration;  // rate = thrust, value = acceleration
    RateIntegrator velocity;      // rate = acceleration, value = speed
    int engineChannel = 0;
    // Null until the boat's sounds are loaded; the sound layer plays a null sample as silence.
    FSOUND_SAMPLE* startSample = nullptr;
    FSOUND_SAMPLE* idleSample = nullptr;
    FSOUND_SAMPLE* stopSample = nullptr;
    FSOUND_SAMPLE* hornSample = nullptr;
    FSOUND_SAMPLE* crashSample = nullptr;
};

// The boat the player drives, and the one that idles behind the start menu.
extern Boat playerBoat;
extern Boat menuBoat;

// What the boat needs from the layers above it, which it may not include: the ground height
// under a point (the terrain), the station it has reached (the missions), and the spray behind
// it (the particles). The game sets them once at startup, before the first update. Any left
// null means no ground anywhere (as off the map), no arrival reports and no spray.
struct BoatLinks {
    float (*groundHeight)(float x, float z) = nullptr;
    void (*reportArrival)(int pierId) = nullptr;
    float* sprayEmissionInterval = nullptr;  // seconds between emissions
    int* sprayParticlesPerEmission = nullptr;
    void (*clearSpray)() = nullptr;
};
extern BoatLinks boatLinks;

// Once per boat at startup, before it is placed: engine off, speeds and limits set, the five
// boat sounds loaded from data/sounds/boat/ (the idle one looping), and both histories filled
// with two copies of the current pose, which they keep until two updates have run.
void initBoat(Boat& boat);

// A new game, a new mission or a loaded game: speed, integrators, crash state and condition
// (100) cleared, the spray emptied, the engine channel stopped and engineRunning cleared, and
// both pose histories filled with two copies of the current pose, as initBoat does, so the
// first crash puts the boat back where this start placed it, never to a pose of the game
// before. A start or stop under way is left to run out: the next update finds its channel
// silent and finishes it (a start then goes on to the idle loop).
void resetBoat(Boat& boat);

// One frame of the boat, in this order: horn, engine state and controls (E, W/Up, S/Down,
// A/Left, D/Right, H from keyState), the two chained integrators, the speed limits (applied to
// the integrator, so they take effect next frame), the move over frameTime, the hull corners of
// the moved pose, the pier tests of pierList, grounding, the crash response (the older
// remembered pose back, condition lowered by a fifth of the speed, speed 0) and a position line
// in the diagnostic log. Without a crash the moved pose is remembered, unless it lies beyond the
// hard limit (physics/playing_area.h); so every remembered pose has passed the piers, the
// ground and the limit, and a crash never puts the boat back where it would crash again.
void updateBoat(Boat& boat);

// The boat's hull rectangle at its current position and heading, as (x, z, 0) corners.
void computeHullCorners(Boat& boat);

// Whether the boat's current pose passes the update's tests: no hull corner on a pier's
// footprint, no ground above groundingHeight under its position, not beyond the hard limit.
// Changes nothing, logs nothing, reports no arrival. A pose that fails them, once it is the whole
// crash history (as after resetBoat), holds the boat for good: every update crashes back to it.
bool poseIsClear(const Boat& boat);
