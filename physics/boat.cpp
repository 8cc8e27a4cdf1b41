// Boat: the two boat records and the boat's start-up, reset and frame update.
#include "physics/boat.h"

#include <cmath>
#include <cstdlib>

#include "common/diagnostic_log.h"
#include "common/frame_time.h"
#include "common/input_state.h"
#include "physics/pier_collision.h"
#include "physics/playing_area.h"

Boat playerBoat;
Boat menuBoat;
BoatLinks boatLinks;

namespace {

// Virtual-key codes of the boat's keys.
constexpr int keyE = 69, keyW = 87, keyS = 83, keyA = 65, keyD = 68, keyH = 72;
constexpr int keyLeft = 37, keyUp = 38, keyRight = 39, keyDown = 40;
// Degrees per second at full speed, turning with the engine running or while it starts or stops.
constexpr float turnRateRunning = 50.0f;
constexpr float turnRateChanging = 30.0f;
// Below this speed magnitude the boat neither turns nor coasts: it stops dead.
constexpr double stopSpeed = 0.5;
// A reverse speed above this fraction of maxSpeed is cut back.
constexpr float reverseFraction = 0.2f;
constexpr float degreesToRadians = 0.017453292f;
// Spray: dense while the engine pushes, sparse while it idles, none once it stops.
constexpr float sprayDriving = 0.01f;
constexpr float sprayIdle = 0.1f;

bool down(int key) { return keyState[key]; }

void setSprayInterval(float seconds) {
    if (boatLinks.sprayEmissionInterval) *boatLinks.sprayEmissionInterval = seconds;
}

void setSprayCount(int particles) {
    if (boatLinks.sprayParticlesPerEmission) *boatLinks.sprayParticlesPerEmission = particles;
}

// Every sound the boat starts on a fixed channel goes through here: a horn that the free-channel
// choice put on that channel is cut off by it, so the horn stops following that channel.
void playOn(Boat& boat, int channel, FSOUND_SAMPLE* sample) {
    FSOUND_PlaySound(channel, sample);
    if (channel == boat.hornChannel) boat.hornChannel = -1;
}

void setEngineFrequency(const Boat& boat) {
    FSOUND_SetFrequency(boat.engineChannel, static_cast<int>(boat.engineFrequency));
}

void updateHorn(Boat& boat) {
    if (down(keyH) && !boat.hornSounding) {
        boat.hornChannel = FSOUND_PlaySound(FSOUND_FREE, boat.hornSample);
        boat.hornSounding = true;
    } else if (boat.hornChannel < 0 || !FSOUND_IsPlaying(boat.hornChannel)) {
        boat.hornSounding = false;
    }
}

void steer(Boat& boat, float turnRate) {
    const double turn = std::fabs(boat.speed / boat.maxSpeed) * frameTime * turnRate;
    const bool moving = std::fabs(static_cast<double>(boat.speed)) > stopSpeed;
    if ((down(keyA) || down(keyLeft)) && moving) boat.orientation.y = static_cast<float>(boat.orientation.y + turn);
    if ((down(keyD) || down(keyRight)) && moving) boat.orientation.y = static_cast<float>(boat.orientation.y - turn);
}

// No thrust: the integrators are fed the negated speed, which takes 0.0009 k^2 of the speed off
// in a frame of k steps, until the speed is small enough to stop dead.
void coast(Boat& boat) {
    boat.thrust = -boat.speed;
    boat.acceleration.value = 0;
    const double v = boat.velocity.value;
    if ((boat.speed < 0 && v >= -stopSpeed) || (boat.speed >= 0 && v <= stopSpeed)) {
        boat.thrust = 0;
        boat.acceleration.setBoth(0, 0);
        boat.velocity.setBoth(0, 0);
    }
}

void pushThrottle(Boat& boat, float thrust) {
    boat.thrust = thrust;
    boat.engineFrequency = std::fmin(boat.engineFrequency + enginePitchStep, engineTopFrequency);
    setEngineFrequency(boat);
    setSprayInterval(sprayDriving);
}

void toggleEngine(Boat& boat) {
    if (boat.engineRunning) {
        setSprayInterval(0);
        setSprayCount(0);
        boat.engineStopping = true;
        boat.engineRunning = false;
        FSOUND_StopSound(boat.engineChannel);
        FSOUND_SetFrequency(boat.engineChannel, static_cast<int>(boat.idleFrequency));
        playOn(boat, boat.engineChannel, boat.stopSample);
    } else {
        playOn(boat, boat.engineChannel, boat.startSample);
        boat.engineStarting = true;
        boat.engineRunning = true;
        setSprayInterval(sprayDriving);
        setSprayCount(1);
    }
}

void updateEngineAndControls(Boat& boat) {
    if (boat.engineStarting) {
        if (!FSOUND_IsPlaying(boat.engineChannel)) {
            FSOUND_StopSound(boat.engineChannel);
            playOn(boat, boat.engineChannel, boat.idleSample);
            boat.engineStarting = false;
            boat.engineRunning = true;
            boat.idleFrequency = static_cast<float>(FSOUND_GetFrequency(boat.engineChannel));
            boat.engineFrequency = boat.idleFrequency;
            FSOUND_SetVolume(boat.engineChannel, engineIdleVolume);
        }
        steer(boat, turnRateChanging);
        coast(boat);
        return;
    }
    if (boat.engineStopping) {
        if (!FSOUND_IsPlaying(boat.engineChannel)) {
            boat.engineStopping = false;
            boat.engineRunning = false;
        }
        steer(boat, turnRateChanging);
        coast(boat);
        return;
    }
    if (down(keyE)) toggleEngine(boat);
    steer(boat, turnRateRunning);
    if ((down(keyW) || down(keyUp)) && boat.engineRunning) {
        pushThrottle(boat, -boat.thrustStep);
    } else if ((down(keyS) || down(keyDown)) && boat.engineRunning) {
        pushThrottle(boat, boat.thrustStep);
    } else {
        if (boat.speed != 0) coast(boat);
        boat.engineFrequency = std::fmax(boat.engineFrequency - enginePitchStep, boat.idleFrequency);
        setEngineFrequency(boat);
        setSprayInterval(sprayIdle);
    }
}

void integrate(Boat& boat) {
    boat.acceleration.setRate(boat.thrust);
    boat.acceleration.advance();
    boat.velocity.setRate(boat.acceleration.getValue());
    boat.velocity.advance();
    boat.speed = boat.velocity.getValue();
}

// The limits act on the integrator only, so this frame still moves at the unlimited speed.
void limitSpeed(Boat& boat) {
    if (boat.speed > reverseFraction * boat.maxSpeed) {
        boat.velocity.value = reverseFraction * boat.maxSpeed;
        boat.acceleration.value = 0;
    } else if (boat.speed < -boat.maxSpeed) {
        boat.velocity.value = -boat.maxSpeed;
        boat.acceleration.value = 0;
    }
}

void move(Boat& boat) {
    const float h = boat.orientation.y * degreesToRadians;
    boat.position.x = static_cast<float>(boat.position.x + boat.speed * std::sin(h) * frameTime);
    boat.position.z = static_cast<float>(boat.position.z + boat.speed * std::cos(h) * frameTime);
}

void testGrounding(Boat& boat) {
    const float ground = boatLinks.groundHeight ? boatLinks.groundHeight(boat.position.x, boat.position.z)
                                                : groundingHeight - 1;
    if (ground > groundingHeight || boat.collisionFlag) {
        playOn(boat, crashChannel, boat.crashSample);
        boat.crashed = true;
    }
}

// A crash puts the boat back to the older remembered pose, which the crash itself does not
// overwrite, and costs a fifth of the speed in condition. Only a pose that has passed every test
// is remembered: the piers and the ground in this update, and the hard limit, whose crash the HUD
// raises for the next update. A remembered pose that failed one would be put back to by a later
// crash, fail again there in every update after, and hold the boat for good.
void respondToCrash(Boat& boat) {
    if (boat.crashed || boat.collisionFlag) {
        boat.thrust = 0;
        boat.acceleration.value = 0;
        boat.velocity.value = 0;
        // initBoat fills the histories; a boat that never had it keeps its pose.
        if (!boat.positionHistory.empty()) boat.position = boat.positionHistory.front();
        if (!boat.orientationHistory.empty()) boat.orientation = boat.orientationHistory.front();
        boat.crashed = false;
        boat.collisionFlag = false;
        boat.boatCondition = static_cast<int>(boat.boatCondition - 0.2 * std::fabs(boat.speed));
        boat.speed = 0;
    } else if (!beyondHardLimit(boat.position.x, boat.position.z)) {
        boat.positionHistory.push_back(boat.position);
        boat.positionHistory.pop_front();
        boat.orientationHistory.push_back(boat.orientation);
        boat.orientationHistory.pop_front();
    }
}

// The hull rectangle of the boat's current position and heading, as (x, z, 0) corners.
void placeHull(const Boat& boat, Vector3 (&corners)[4]) {
    const FootprintKind& hull = footprintKinds[3];
    const float local[4][2] = {{hull.uMin, hull.vMin}, {hull.uMax, hull.vMin}, {hull.uMax, hull.vMax}, {hull.uMin, hull.vMax}};
    for (int i = 0; i < 4; ++i) {
        float x, z;
        placeGroundPoint(boat.position.x, boat.position.z, boat.orientation.y, local[i][0], local[i][1], x, z);
        corners[i] = Vector3(x, z, 0);
    }
}

}  // namespace

void computeHullCorners(Boat& boat) { placeHull(boat, boat.hullCorners); }

bool poseIsClear(const Boat& boat) {
    if (beyondHardLimit(boat.position.x, boat.position.z)) return false;
    if (boatLinks.groundHeight && boatLinks.groundHeight(boat.position.x, boat.position.z) > groundingHeight)
        return false;
    Vector3 corners[4];
    placeHull(boat, corners);
    for (const PierRecord& pier : pierList)
        for (const Vector3& corner : corners)
            if (footprintHolds(pier, corner.x, corner.y)) return false;
    return true;
}

void initBoat(Boat& boat) {
    boat.modelIndex = 0;
    boat.rockRising = true;
    boat.engineRunning = boat.engineStarting = boat.engineStopping = false;
    boat.engineChannel = boatEngineChannel;
    boat.speed = 0;
    boat.maxSpeed = boatMaxSpeed;
    boat.thrustStep = boatThrustStep;
    boat.velocity.value = 0;
    boat.startSample = FSOUND_Sample_Load(FSOUND_FREE, "data/sounds/boat/boat_start.wav", sampleLoadMode, 0, 0);
    boat.idleSample = FSOUND_Sample_Load(FSOUND_FREE, "data/sounds/boat/boat_idle.wav", sampleLoadMode, 0, 0);
    FSOUND_Sample_SetMode(boat.idleSample, FSOUND_LOOP_NORMAL);
    boat.stopSample = FSOUND_Sample_Load(FSOUND_FREE, "data/sounds/boat/boat_end.wav", sampleLoadMode, 0, 0);
    boat.hornSample = FSOUND_Sample_Load(FSOUND_FREE, "data/sounds/boat/trubka.wav", sampleLoadMode, 0, 0);
    boat.crashSample = FSOUND_Sample_Load(FSOUND_FREE, "data/sounds/boat/crash.wav", sampleLoadMode, 0, 0);
    boat.positionHistory.assign(2, boat.position);
    boat.orientationHistory.assign(2, boat.orientation);
}

void resetBoat(Boat& boat) {
    boat.thrust = 0;
    boat.acceleration.value = 0;
    boat.velocity.value = 0;
    boat.crashed = false;
    boat.collisionFlag = false;
    boat.boatCondition = 100;
    boat.speed = 0;
    if (boatLinks.clearSpray) boatLinks.clearSpray();
    boat.engineRunning = false;
    FSOUND_StopSound(boat.engineChannel);
    // The boat starts from its new pose: a first crash must not put it back to the game before.
    boat.positionHistory.assign(2, boat.position);
    boat.orientationHistory.assign(2, boat.orientation);
}

void updateBoat(Boat& boat) {
    boat.thrust = 0;
    updateHorn(boat);
    updateEngineAndControls(boat);
    integrate(boat);
    limitSpeed(boat);
    move(boat);
    // The piers test the pose the boat has moved to, as the ground does: that is the pose the
    // history takes when nothing is hit.
    computeHullCorners(boat);
    for (const PierRecord& pier : pierList) testPierCollision(pier, boat);
    testGrounding(boat);
    respondToCrash(boat);
    diagnosticLog << "Pozice X : " << boat.position.x << "  Pozice z : " << boat.position.z << std::endl;
}
