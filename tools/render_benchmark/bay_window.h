// Bay window: the benchmark's window with the bay loaded as the game loads it, the boat posed by hand.
#pragma once

// Opens a width x height window with the program's OpenGL state only (no menu, no sound). False
// without a window.
bool openBenchmarkWindow(int width, int height);

// Loads the world content in the game's slot order and binds the vertex pool in buffer objects.
// The boat is unlinked from the terrain, so a pose over land stays where it is put.
void loadBay();
