// Input state: what the window's messages say about the keys, the mouse and the window, for the frame to poll.
#pragma once

// True while the key with that virtual-key code is down; a key tapped between two frames stays
// true for the one frame after the tap. Game code clears an entry to take a press only once.
extern bool keyState[256];

// Set when the left mouse button is released; the menu takes it.
extern bool mouseClicked;

// False while the window is minimised; the loop draws only while it is true.
extern bool windowActive;

// Set while Escape is held; cleared by whoever acts on it (pause menu, credits).
extern bool escapeRequested;
