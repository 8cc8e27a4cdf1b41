// Input state: what the window procedure records from the window's messages for the frame to poll.
#pragma once

#include "platform/messages.h"

// True while the key with that virtual-key code is down. Game code clears an entry to take a
// press only once.
extern bool keyState[256];

// Set when the left mouse button is released; the menu takes it.
extern bool mouseClicked;

// False while the window is minimised; the loop draws only while it is true.
extern bool windowActive;

// Turns the game window's messages into the state above; messages it does not handle go to defWindowProc.
LRESULT windowProcedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);
