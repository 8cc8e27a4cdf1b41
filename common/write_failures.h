// Write failures: the on-screen lines that tell the player a saved game or settings file was not written.
#pragma once

// The files whose failed write the player is told about: the saved game in the HUD, the
// settings in the menu.
enum WriteFailure { SavedGameWriteFailure, SettingsWriteFailure, writeFailureKinds };

// How long a failure's line stays on screen, in seconds of the frames that draw it.
constexpr double writeFailureNoticeSeconds = 5.0;

// Puts the failure's line up for writeFailureNoticeSeconds from now (again from the start when
// it is already up).
void showWriteFailure(WriteFailure failure);

// Whether the failure's line is up, after counting its time down by elapsed seconds; called by
// the screen that draws it, once per frame, with the frame time.
bool writeFailureShown(WriteFailure failure, double elapsed);

// Takes every line down; a test's fresh start.
void clearWriteFailures();
