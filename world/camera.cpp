// Camera: follows the player boat's position and heading every frame.
#include "world/camera.h"

#include <cmath>

#include "physics/boat.h"
#include "world/terrain.h"

// Keeps the one shared camera, recomputed from the boat on each call; renderScene does this before
// setCameraProjection reads the eye, yaw and tilt.
Camera camera;

namespace {
constexpr float degreesToRadians = 0.017453292f;
constexpr float eyeDistance = 50.0f;
constexpr float eyeRise = 20.0f;
}  // namespace

void placeCamera() {
    camera.eyeX = playerBoat.position.x;
    camera.eyeY = playerBoat.position.y;
    camera.eyeZ = playerBoat.position.z;
    camera.cameraHeading = playerBoat.orientation.y;
    camera.cameraTiltSource = playerBoat.orientation.z;
    camera.groundHeight = heightAt(playerBoat.position.x, playerBoat.position.z);
    const float h = camera.cameraHeading * degreesToRadians;
    // The eye was just reset to the boat, so offsets don't accumulate; heading 90 moves it 50
    // units toward +x.
    camera.eyeX += std::sin(h) * eyeDistance;
    camera.eyeY += eyeRise;
    camera.eyeZ += std::cos(h) * eyeDistance;
    // The view turns opposite to the boat: heading 90 gives yaw 270.
    camera.yaw = 360.0f - camera.cameraHeading;
    camera.tilt = 360.0f - camera.cameraTiltSource;
}
