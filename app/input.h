// Window procedure: turns the game window's messages into the input state the frame polls.
#pragma once

#include "common/input_state.h"
#include "platform/messages.h"

// Turns the game window's messages into the state above; messages it does not handle go to defWindowProc.
// A key released before any frame has seen its press (a quick tap within one batch of messages)
// stays down in keyState until applyPendingReleases, so the next frame still sees the tap.
LRESULT windowProcedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);

// Called by the loop once a frame has run: the releases held back above reach keyState now, and
// every press so far counts as seen, so a later release acts at once. No other entry of keyState
// changes.
void applyPendingReleases();

// The same for one key only: the loop's Escape freeze, which acts on Escape without a frame.
void applyPendingRelease(int virtualKey);
