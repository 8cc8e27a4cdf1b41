// Level of detail: what the world draws more simply far away, where the picture barely changes.
#pragma once

// Beyond this distance from the boat (a patch's distance, as the terrain's view lists it) a far
// plant made of two crossed cards shows only its main card: two or three pixels tall there, the
// card across it changes next to nothing in the picture.
constexpr float oneCardDistance = 6500.0f;

// True (the default) while the far plants are drawn in their simpler form; false draws every card
// of every plant, exactly as listed.
extern bool levelOfDetailEnabled;

// What the simpler forms may change in a frame, against the exact drawing: at most this share of
// its pixels differ at all, and at most levelOfDetailFarOffShare of them by more than
// levelOfDetailFarOffLevels in a channel (at 800 x 600: 720 and 48 pixels).
constexpr double levelOfDetailDifferingShare = 0.0015;
constexpr double levelOfDetailFarOffShare = 0.0001;
constexpr int levelOfDetailFarOffLevels = 48;
