// Bay window: the startup's basics, the two pictures before the world, then the world itself.
#include "bay_window.h"

#include <GL/gl.h>

#include "app/window.h"
#include "game/startup.h"
#include "game/world_setup.h"
#include "models/pool_arrays.h"
#include "physics/boat.h"
#include "platform/gl_extensions.h"
#include "platform/message_box.h"
#include "resources/texture_loader.h"

bool openBenchmarkWindow(int width, int height) {
    answerMessageBoxesAutomatically(IDYES);
    windowStartup = runStartupBasics;
    return openWindow(width, height, 32, false);
}

void loadBay() {
    // The spray sprite and the loading picture take the first slots, as in the game.
    loadBitmapTexture("data/textures/Particle.bmp");
    loadBitmapTexture("data/textures/loading.bmp");
    glEnable(GL_TEXTURE_2D);
    loadWorldContent();
    boatLinks = BoatLinks{};
    fetchBufferObjectEntryPoints();
    bindPoolArrays(PoolArrays::indexedBuffers);
}
