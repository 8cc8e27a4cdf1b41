// Gamepad: opens and closes pads as they come and go and turns their sticks and buttons into key
// and click messages, and, in the menu, into cursor movement.
#include "platform/gamepad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <vector>

#include "platform/cursor.h"
#include "platform/gamepad_events.h"
#include "platform/messages.h"
#include "platform/picture_area.h"
#include "platform/virtual_keys.h"

namespace {

// Stick travel (of 32767) past which a direction presses its key, and below which it lets go.
constexpr int stickPressAt = 16384;
constexpr int stickReleaseAt = 10923;
// The same for the triggers, which rest at 0 and go to 32767.
constexpr int triggerPressAt = 12000;
constexpr int triggerReleaseAt = 8000;

// Cursor speed in overlay units per second at full deflection; below the dead zone the stick is
// at rest, and the response grows with the square of the deflection for fine aiming.
constexpr float cursorSpeed = 480.0f;
constexpr float cursorDeadZone = 0.15f;
constexpr double longestCursorStep = 0.1;
constexpr float overlayWidth = 800.0f, overlayHeight = 600.0f;

struct ButtonKey {
    SDL_GameControllerButton button;
    int virtualKey;
};

const ButtonKey buttonKeys[] = {
    {SDL_CONTROLLER_BUTTON_X, 'E'},
    {SDL_CONTROLLER_BUTTON_B, 'H'},
    {SDL_CONTROLLER_BUTTON_Y, 'G'},
    {SDL_CONTROLLER_BUTTON_BACK, VK_TAB},
    {SDL_CONTROLLER_BUTTON_START, VK_ESCAPE},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, VK_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_RIGHT},
};

// The stick's four directions, in the order of the hysteresis flags below.
enum StickDirection { stickUp, stickDown, stickLeft, stickRight, stickDirections };
const int stickKeys[stickDirections] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};

using KeySet = std::bitset<256>;

struct Pad {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
    // The state as the events told it, so the keys follow the events in their order.
    Sint16 axes[SDL_CONTROLLER_AXIS_MAX] = {};
    bool buttons[SDL_CONTROLLER_BUTTON_MAX] = {};
    // What the stick and the triggers hold now; with the thresholds above they decide the next.
    bool stickHeld[stickDirections] = {};
    bool rightTriggerHeld = false;
    bool leftTriggerHeld = false;
    // A went down while the menu was shown, so its release is a click.
    bool clickArmed = false;
};

std::vector<Pad> pads;
KeySet postedKeys;
bool menuMode = false;
bool started = false;
// Where the pad last put the cursor, with the fraction of a unit that a slow stick adds up.
float cursorX = 0, cursorY = 0;
int placedX = -1, placedY = -1;

HWND focusWindow() { return reinterpret_cast<HWND>(SDL_GetKeyboardFocus()); }

bool pastThreshold(bool held, int travel, int pressAt, int releaseAt) {
    return held ? travel > releaseAt : travel > pressAt;
}

void updateAnalogKeys(Pad& pad) {
    const int x = pad.axes[SDL_CONTROLLER_AXIS_LEFTX];
    const int y = pad.axes[SDL_CONTROLLER_AXIS_LEFTY];
    // The stick's y grows downwards.
    const int travel[stickDirections] = {-y, y, -x, x};
    for (int d = 0; d < stickDirections; ++d)
        pad.stickHeld[d] = pastThreshold(pad.stickHeld[d], travel[d], stickPressAt, stickReleaseAt);
    pad.rightTriggerHeld = pastThreshold(pad.rightTriggerHeld, pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT],
                                         triggerPressAt, triggerReleaseAt);
    pad.leftTriggerHeld = pastThreshold(pad.leftTriggerHeld, pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT],
                                        triggerPressAt, triggerReleaseAt);
}

KeySet keysHeldBy(const Pad& pad) {
    KeySet keys;
    for (const ButtonKey& binding : buttonKeys)
        if (pad.buttons[binding.button]) keys.set(binding.virtualKey);
    for (int d = 0; d < stickDirections; ++d)
        if (pad.stickHeld[d]) keys.set(stickKeys[d]);
    if (pad.rightTriggerHeld) keys.set(VK_UP);
    if (pad.leftTriggerHeld) keys.set(VK_DOWN);
    if (!menuMode && pad.buttons[SDL_CONTROLLER_BUTTON_A]) keys.set(VK_SPACE);
    return keys;
}

// Posts a key message for every key whose state the pads changed since the last post.
void postKeyChanges() {
    KeySet wanted;
    for (const Pad& pad : pads) wanted |= keysHeldBy(pad);
    const KeySet changed = wanted ^ postedKeys;
    for (int key = 0; key < 256; ++key) {
        if (!changed.test(std::size_t(key))) continue;
        const bool down = wanted.test(std::size_t(key));
        // Repeat count 1; a release carries the previous-state and transition bits.
        const std::uint32_t bits = down ? 1u : (1u | 1u << 30 | 1u << 31);
        postMessage(focusWindow(), down ? WM_KEYDOWN : WM_KEYUP, WPARAM(key), LPARAM(bits));
    }
    postedKeys = wanted;
}

void postClick(unsigned message) {
    CursorPoint point;
    getCursorPos(point);
    postMessage(focusWindow(), message, 0, static_cast<LPARAM>(makeLong(unsigned(point.x), unsigned(point.y))));
}

Pad* padWithId(SDL_JoystickID id) {
    for (Pad& pad : pads)
        if (pad.id == id) return &pad;
    return nullptr;
}

void openPad(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // The arrival of a pad that is open already (announced at start and found again) changes nothing.
    if (padWithId(id)) {
        SDL_GameControllerClose(controller);
        return;
    }
    Pad pad;
    pad.id = id;
    pad.controller = controller;
    pads.push_back(pad);
}

void closePad(SDL_JoystickID id) {
    const auto gone = std::find_if(pads.begin(), pads.end(), [id](const Pad& pad) { return pad.id == id; });
    if (gone == pads.end()) return;
    SDL_GameControllerClose(gone->controller);
    pads.erase(gone);
    postKeyChanges();
}

void pressButton(Pad& pad, int button, bool down) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
    pad.buttons[button] = down;
    if (button == SDL_CONTROLLER_BUTTON_A && menuMode) {
        if (down) {
            pad.clickArmed = true;
            postClick(WM_LBUTTONDOWN);
        } else if (pad.clickArmed) {
            postClick(WM_LBUTTONUP);
        }
    }
    if (button == SDL_CONTROLLER_BUTTON_A && !down) pad.clickArmed = false;
    postKeyChanges();
}

void moveAxis(Pad& pad, int axis, Sint16 value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    pad.axes[axis] = value;
    updateAnalogKeys(pad);
    postKeyChanges();
}

// -1 ... 1 of a stick axis, 0 inside the dead zone, squared beyond it.
float stickResponse(Sint16 value) {
    const float deflection = std::max(-1.0f, float(value) / 32767.0f);
    const float beyond = (std::fabs(deflection) - cursorDeadZone) / (1.0f - cursorDeadZone);
    if (beyond <= 0) return 0;
    return std::copysign(beyond * beyond, deflection);
}

}  // namespace

bool translateGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        openPad(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        closePad(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Pad* pad = padWithId(event.cbutton.which))
            pressButton(*pad, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (Pad* pad = padWithId(event.caxis.which)) moveAxis(*pad, event.caxis.axis, event.caxis.value);
        return true;
    default:
        return false;
    }
}

bool startGamepads() {
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    started = true;
    return true;
}

void stopGamepads() {
    if (!started) return;
    for (Pad& pad : pads) SDL_GameControllerClose(pad.controller);
    pads.clear();
    postKeyChanges();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

int connectedGamepads() { return int(pads.size()); }

void setGamepadMenuMode(bool menu) {
    if (menu == menuMode) return;
    menuMode = menu;
    // A held across the change is neither Space in the menu nor a click in the game.
    for (Pad& pad : pads) pad.clickArmed = false;
    postKeyChanges();
}

void moveGamepadCursor(double seconds) {
    if (!menuMode || pads.empty()) return;
    float dx = 0, dy = 0;
    for (const Pad& pad : pads) {
        dx += stickResponse(pad.axes[SDL_CONTROLLER_AXIS_LEFTX]);
        dy += stickResponse(pad.axes[SDL_CONTROLLER_AXIS_LEFTY]);
        dx += float(pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT]) - float(pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT]);
        dy += float(pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN]) - float(pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_UP]);
    }
    dx = std::max(-1.0f, std::min(1.0f, dx));
    dy = std::max(-1.0f, std::min(1.0f, dy));
    if (dx == 0 && dy == 0) return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    CursorPoint point;
    if (!window || !getCursorPos(point)) return;
    // The mouse moved the cursor since the pad last placed it: go on from there.
    if (point.x != placedX || point.y != placedY) {
        cursorX = float(point.x);
        cursorY = float(point.y);
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The speed is in overlay units, which the picture area may show larger or smaller; the pad
    // keeps the cursor on the picture, where it can be seen, and off the black bars.
    const PictureArea area = pictureArea(width, height);
    const float step = cursorSpeed * float(std::min(std::max(seconds, 0.0), longestCursorStep));
    cursorX = std::max(float(area.x),
                       std::min(float(area.x + area.width - 1), cursorX + dx * step * float(area.width) / overlayWidth));
    cursorY = std::max(float(area.y), std::min(float(area.y + area.height - 1),
                                               cursorY + dy * step * float(area.height) / overlayHeight));
    placedX = int(cursorX);
    placedY = int(cursorY);
    SDL_WarpMouseInWindow(window, placedX, placedY);
}
