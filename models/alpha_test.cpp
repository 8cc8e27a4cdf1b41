// Alpha test: the key-free check against the loader's record, and putting the test back.
#include "models/alpha_test.h"

#include <GL/gl.h>

#include "models/triangle_sieve.h"
#include "resources/texture_loader.h"

bool switchAlphaTestOffFor(int slot) {
    if (!triangleSieveEnabled || slotHasColourKey(slot) || !glIsEnabled(GL_ALPHA_TEST)) return false;
    glDisable(GL_ALPHA_TEST);
    return true;
}

void restoreAlphaTest(bool switchedOff) {
    if (switchedOff) glEnable(GL_ALPHA_TEST);
}
