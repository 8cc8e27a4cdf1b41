// Test support: the generated island and the boats wired up for a drive without a window.
#include "support/island_drive.h"

#include <algorithm>
#include <iterator>

#include "common/input_state.h"
#include "game/world_setup.h"
#include "physics/boat.h"
#include "physics/pier_collision.h"
#include "platform/sound.h"
#include "support/sound_device.h"
#include "world/terrain.h"

void openIslandForDriving() {
    disableSoundDevice();
    FSOUND_Init(44100, 32, 0);
    loadTerrain("data/textures/heightmap4.bmp", "data/textures/terrain4.bmp");
    pierList.clear();
    placeBuiltInScenery();
}

void closeIslandForDriving() {
    boatLinks = BoatLinks{};
    FSOUND_Close();
}

void placeBoatsAfresh() {
    std::fill(std::begin(keyState), std::end(keyState), false);
    playerBoat = Boat();
    placeBoats();
}
