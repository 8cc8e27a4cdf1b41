// Gamepad: game controllers played as the keyboard's keys and, in the menu, as the mouse.
#pragma once

// The pad layout, in the standard controller's names (the south face button is A):
//   left stick up, D-pad up, right trigger     Up arrow (forward thrust)
//   left stick down, D-pad down, left trigger  Down arrow (reverse)
//   left stick and D-pad left / right          Left / Right arrow (steering)
//   X  E (engine)     B  H (horn)     Y  G (goal, while held)
//   Back  Tab (map, while held)       Start  Escape (pause)
//   A  Space (closes a message panel) while playing; a left click in the menu
// Every pad's presses arrive on the message queue as WM_KEYDOWN and WM_KEYUP with those virtual
// keys (and A's click as WM_LBUTTONDOWN and WM_LBUTTONUP), so the game reads a pad exactly as it
// reads the keyboard. A key stays down while any pad holds it. The stick presses a key past half
// its travel and lets go below a third, so a stick resting near the threshold does not chatter.

// Starts the controller system, with its database of known pads and the mappings in the
// SDL_GAMECONTROLLERCONFIG variable. Pads already plugged in and pads plugged in later are opened
// as their arrival is pumped off the queue; an unplugged pad lets go of every key it held. False
// when the controller system cannot start; the game then plays without pads.
bool startGamepads();

// Closes every pad, letting go of the keys they held, and stops the controller system.
void stopGamepads();

// The number of pads open now.
int connectedGamepads();

// In the menu the pad points: the stick and the D-pad move the cursor (moveGamepadCursor) and A
// clicks; while playing, A is Space. A click is only ever made by an A press that began in the
// menu, so dismissing the last panel of a mission does not click the menu that follows.
void setGamepadMenuMode(bool menu);

// In the menu, moves the cursor inside the current OpenGL window's picture area (the letterboxed
// 4:3 picture, never the black bars) by the left stick's and the D-pad's deflection over the
// given seconds (a full deflection crosses the 800-unit overlay in under two seconds, whatever
// size the picture is shown at; long frames count as a tenth of a second). Does nothing while playing, with
// no pad deflected or without a window.
void moveGamepadCursor(double seconds);
