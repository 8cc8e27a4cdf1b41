// Camera: the chase camera 50 units behind and 20 above the player boat.
#pragma once

struct Camera {
    float eyeX = 0, eyeY = 100, eyeZ = 0;
    float cameraHeading = 0;     // the boat's heading, degrees
    float cameraTiltSource = 0;  // the boat's roll, degrees
    float yaw = 0;               // 360 - cameraHeading; the HUD's map reads it too
    float tilt = 0;              // 360 - cameraTiltSource
    float groundHeight = 0;      // terrain height under the boat
};

extern Camera camera;

// Puts the eye behind the player boat: the boat moves along -(sin h, cos h), so behind is +.
void placeCamera();
