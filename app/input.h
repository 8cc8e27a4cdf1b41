// Window procedure: turns the game window's messages into the input state the frame polls.
#pragma once

#include "common/input_state.h"
#include "platform/messages.h"

// Turns the game window's messages into the state above; messages it does not handle go to defWindowProc.
LRESULT windowProcedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);
