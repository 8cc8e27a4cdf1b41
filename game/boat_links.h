// Boat links: connects the boat to the terrain, the missions and the spray, which it cannot include.
#pragma once

// Points boatLinks at heightAt, the mission queue's takeFrontCommand and the boat's particle
// system. Run at startup before the first boat update (the startup's visibility update is one).
void linkBoatToWorld();
