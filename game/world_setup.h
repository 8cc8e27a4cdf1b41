// World setup: the loading steps that fill the bay with terrain, sky, scenery, boats and plants.
#pragma once

#include <vector>

#include "resources/scenery_file.h"

// Places the scenery file's lines into the scenery lists in order, loading a model only when its
// line names one (an empty path reuses the previous line's model). A model that is no data name
// (isDataName) is not read: its line places an empty model, with a log line "Model <path>
// refused: outside the data folders". A height on the ground is the
// terrain's heightAt plus the line's offset; each placement is filed under its patchIndexAt.
void placeSceneryLines(const std::vector<SceneryLine>& lines);

// The rows of builtInPlacements in their order, piers and buoys with their pier records; the
// aircraft's row also files it as vehicle model 0 and adds the two powerboat models after it.
void placeBuiltInScenery();

// Links the boat to the terrain, the mission queue and the spray (linkBoatToWorld), initialises
// each boat (its defaults and its five sounds), then places the player boat at the startup place
// (4270, 5, 1080) heading 200 with model 1 and the menu boat at (4350, 1, 1186) heading 60 with
// model 2. Runs before the startup's one visibility update, the boat's first.
void placeBoats();

// Scatters the palms and flowers on ground above 15 and the stones on the beaches (-2 .. 15),
// drawing positions from the program's random generator. Each set gives up after a bounded number
// of draws (1000 per copy), so a terrain without such ground cannot hang the startup; a set that
// gives up writes one "SCATTER : " line to the diagnostic log.
void scatterVegetationAndRocks();

// Hands the vertex pool to OpenGL, merged and indexed in buffer objects where the driver has
// them (client arrays otherwise); nothing may be appended afterwards.
void bindVertexPool();

// Light 0 and two-sided lighting for the scenery.
void setUpLighting();

// The shore-wave texture, the terrain from "data/textures/heightmap4.bmp" and
// "data/textures/terrain4.bmp", and the sky box, in this order and so in consecutive slots.
void loadSeaLandAndSky();

// The first eye of the camera, over (2300, 1800) at ground height; the first frame replaces it.
void placeInitialCamera();

// Everything placed on the bay after its pictures, in this order: the scenery file
// "data/data.txt" (placeSceneryLines), the built-in scenery, the boats, the plants and stones, the
// first camera eye, then the vertex pool handed to OpenGL and the lighting. Leaves the visibility
// update, the boat's first, to the caller.
void placeWorld();

// The world alone, for the tools and tests that look at the bay without the game: the steps of
// the startup that fill the world, in its order, without the fonts, sounds, menu and HUD, and so
// with other texture slots than the game's. The caller loads the particle sprite (slot 0) and the
// loading picture (slot 1) first.
void loadWorldContent();
