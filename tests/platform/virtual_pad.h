// Pad test fixture: one of SDL's virtual game controllers, standing in for a real pad.
#pragma once

#include <SDL2/SDL.h>

// SDL's virtual axes span the joystick range, so a trigger at rest reads the lowest value.
constexpr Sint16 triggerAtRest = -32768;

// One virtual pad with every controller axis and button, plugged in for its lifetime (or until
// unplug), its triggers at rest. The joystick subsystem must be up while it lives.
struct VirtualPad {
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;

    VirtualPad() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        joystick = SDL_JoystickOpen(deviceIndex);
        axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, triggerAtRest);
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, triggerAtRest);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void axis(int which, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, which, value); }
    void button(int which, bool down) { SDL_JoystickSetVirtualButton(joystick, which, down ? 1 : 0); }
    // Pulls the pad out, as a player does; later calls do nothing.
    void unplug() {
        if (!joystick) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
};
