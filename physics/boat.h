// Boat: the player's powerboat and the one shown behind the menu.
#pragma once

#include <deque>

#include "physics/rate_integrator.h"
#include "physics/vector3.h"

struct Boat {
    Vector3 position = Vector3(0, 0, 0);
    std::deque<Vector3> positionHistory;  // the positions after the last two crash-free frames, oldest first
    Vector3 orientation = Vector3(0, 0, 0);  // x pitch, y heading, z roll, degrees
    std::deque<Vector3> orientationHistory;
    int modelIndex = 0;  // entry of the vehicle model list to draw
    float rockAngle = 0;
    bool rockRising = false;
    bool engineRunning = false;  // also true while the engine starts
    bool engineStarting = false;
    bool engineStopping = false;
    bool hornSounding = false;
    float engineFrequency = 0;  // Hz
    float idleFrequency = 0;    // Hz, as the sound library reports the idle loop
    float speed = 0;            // units per second along the heading, negative forward
    float maxSpeed = 0;
    float thrust = 0;
    float thrustStep = 0;
    bool crashed = false;
    bool collisionFlag = false;
    Vector3 hullCorners[4];  // the hull rectangle in the ground plane as (x, z, 0)
    int boatCondition = 0;
    RateIntegrator acceleration;  // rate = thrust, value = acceleration
    RateIntegrator velocity;      // rate = acceleration, value = speed
    int engineChannel = 0;
    // Sample handles of the sound layer; null until the boat's sounds are loaded.
    void* startSample = nullptr;
    void* idleSample = nullptr;
    void* stopSample = nullptr;
    void* hornSample = nullptr;
    void* crashSample = nullptr;
};

extern Boat playerBoat;
extern Boat menuBoat;

// The boat's frame update (controls, engine, movement, collisions), run by the terrain's
// visibility update while the game runs. For now it leaves the boat as it is: the controls,
// engine and crash response are still to be written here.
void updateBoat(Boat& boat);
