// Test support: the generated island set up for driving the boat through its frame update, with
// the startup's own wiring, in a test that runs no window.
#pragma once

// Loads the run folder's heightmap into the game's terrain and builds the piers' records, with the
// sound system started on a silent device for the boat's sounds. Once per test suite.
void openIslandForDriving();
// Unlinks the boats from the world and closes the sound system again.
void closeIslandForDriving();
// The boats as the startup leaves them, every key up: the player boat rebuilt, linked to the
// terrain and the missions, initialised and placed at the startup place.
void placeBoatsAfresh();

// A place for the boat to rest within docking range of the station, on the loaded island and
// pierList: 45 units from one of the station's records, in water deeper than 2 units and clear
// of every footprint. False when there is none.
bool dockingSpot(int station, float& x, float& z);
