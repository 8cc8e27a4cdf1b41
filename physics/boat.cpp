// Boat: the two boat records and the boat's frame update.
#include "physics/boat.h"

Boat playerBoat;
Boat menuBoat;

// Not written yet: the controls, engine sounds, integration, movement, pier and grounding tests
// belong here. The visibility update already calls it first in every game frame.
void updateBoat(Boat& boat) {}
