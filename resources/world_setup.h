// World setup: the loading steps that fill the bay with terrain, sky, scenery, boats and plants.
#pragma once

// The built-in placements in their fixed order: piers and buoys with their pier records, the bars,
// the wreck and its crates and stones, the aircraft, the two powerboat models, the lighthouse and
// the rocks.
void placeBuiltInScenery();

// The player boat at the startup place (4270, 5, 1080) heading 200 with model 1, the menu boat at
// (4350, 1, 1186) heading 60 with model 2.
void placeBoats();

// Scatters the palms and flowers on ground above 15 and the stones on the beaches (-2 .. 15),
// drawing positions from the program's random generator. Each set gives up after a bounded number
// of draws, so a terrain without such ground cannot hang the startup.
void scatterVegetationAndRocks();

// Hands the vertex pool to OpenGL, merged and indexed in buffer objects where the driver has
// them (client arrays otherwise); nothing may be appended afterwards.
void bindVertexPool();

// Light 0 and two-sided lighting for the scenery.
void setUpLighting();

// The world's part of the startup sequence, in order: shore-wave texture, terrain, sky box,
// "data/data.txt", the built-in placements, the boats, the scattering, the client arrays, the
// light and one visibility update. The caller loads the particle sprite (slot 0) and the loading
// picture (slot 1) before it, and the menu and HUD pictures where the full startup puts them.
void loadWorldContent();
