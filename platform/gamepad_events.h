// Gamepad events: the hand-over from the event pump to the gamepad, inside the platform layer.
#pragma once

union SDL_Event;

// Takes a controller event (a pad plugged in or out, a button, an axis) and posts the key and
// click messages it makes; false for every other event, which the pump translates itself.
bool translateGamepadEvent(const SDL_Event& event);
