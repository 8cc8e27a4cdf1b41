// Test support: the generated island and the boats wired up for a drive without a window.
#include "support/island_drive.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/input_state.h"
#include "game/world_setup.h"
#include "physics/boat.h"
#include "physics/pier_collision.h"
#include "platform/sound.h"
#include "support/sound_device.h"
#include "world/terrain.h"

// Builds the terrain and pier records that a drive without a window needs, and places the boats on
// them. openIslandForDriving comes first, since dockingSpot reads the loaded heights and pierList;
// placeBoatsAfresh can then run before each drive, and closeIslandForDriving resets the links and
// ends the sound.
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

bool dockingSpot(int station, float& x, float& z) {
    for (const PierRecord& pier : pierList) {
        if (pier.pierId != station) continue;
        // Tries 17 directions, 0 to 6.24 radians, about 22 degrees apart.
        for (float angle = 0; angle < 6.3f; angle += 0.39f) {
            const float px = pier.position.x + 45 * std::cos(angle), pz = pier.position.z + 45 * std::sin(angle);
            bool clear = heightAt(px, pz) < -2;
            // The station's own records are tested too, not just its neighbours'. If no direction
            // is clear, the station's next record is tried.
            for (const PierRecord& other : pierList) clear = clear && !footprintHolds(other, px, pz);
            if (!clear) continue;
            x = px;
            z = pz;
            return true;
        }
    }
    return false;
}
