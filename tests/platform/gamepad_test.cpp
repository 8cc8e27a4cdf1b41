// Tests for playing with a pad: SDL's virtual controllers stand in for real ones, and what reaches
// the message queue is played onto a key array as the window procedure does.
#include "platform/gamepad.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <set>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/virtual_keys.h"
#include "platform/virtual_pad.h"

namespace {

// The controller system, the message queue, and the keys and clicks the messages make.
struct PadFixture : ::testing::Test {
    bool keys[256] = {};
    int clicks = 0;
    int presses = 0;

    void SetUp() override {
        // The test's own hold on the joysticks keeps its virtual pads alive across stopGamepads.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
        ASSERT_TRUE(startGamepads());
        setGamepadMenuMode(false);
        discardMessages();
    }
    void TearDown() override {
        stopGamepads();
        discardMessages();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    // Pumps the queue dry, as the main loop does between frames.
    void pump() {
        Message message;
        while (peekMessage(message)) {
            if (message.message == WM_KEYDOWN) keys[message.wParam & 0xFF] = true;
            if (message.message == WM_KEYUP) keys[message.wParam & 0xFF] = false;
            if (message.message == WM_LBUTTONDOWN) ++presses;
            if (message.message == WM_LBUTTONUP) ++clicks;
        }
    }
    std::set<int> held() {
        pump();
        std::set<int> down;
        for (int key = 0; key < 256; ++key)
            if (keys[key]) down.insert(key);
        return down;
    }
};

TEST_F(PadFixture, SticksTriggersAndButtonsHoldTheKeysTheBoatAndTheHudRead) {
    struct Step {
        bool isAxis;
        int which;
        int value;  // axis position, or 1 / 0 for a button
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::set<int> held;
    };
    const int leftX = SDL_CONTROLLER_AXIS_LEFTX, leftY = SDL_CONTROLLER_AXIS_LEFTY;
    const Case cases[] = {
        {"stick full forward", {{true, leftY, -32767}}, {VK_UP}},
        {"stick full back", {{true, leftY, 32767}}, {VK_DOWN}},
        {"stick left", {{true, leftX, -32767}}, {VK_LEFT}},
        {"stick right", {{true, leftX, 32767}}, {VK_RIGHT}},
        {"stick diagonal forward right", {{true, leftX, 30000}, {true, leftY, -30000}}, {VK_UP, VK_RIGHT}},
        {"stick a little forward stays off", {{true, leftY, -12000}}, {}},
        {"stick eased back from full stays on", {{true, leftY, -32767}, {true, leftY, -12000}}, {VK_UP}},
        {"stick eased back further lets go", {{true, leftY, -32767}, {true, leftY, -9000}}, {}},
        {"right trigger is thrust", {{true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767}}, {VK_UP}},
        {"left trigger is reverse", {{true, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767}}, {VK_DOWN}},
        {"trigger barely touched stays off", {{true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -20000}}, {}},
        {"X is the engine", {{false, SDL_CONTROLLER_BUTTON_X, 1}}, {'E'}},
        {"B is the horn", {{false, SDL_CONTROLLER_BUTTON_B, 1}}, {'H'}},
        {"Y is the goal", {{false, SDL_CONTROLLER_BUTTON_Y, 1}}, {'G'}},
        {"Back is the map", {{false, SDL_CONTROLLER_BUTTON_BACK, 1}}, {VK_TAB}},
        {"Start is Escape", {{false, SDL_CONTROLLER_BUTTON_START, 1}}, {VK_ESCAPE}},
        {"A is Space while playing", {{false, SDL_CONTROLLER_BUTTON_A, 1}}, {VK_SPACE}},
        {"D-pad steers", {{false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1}}, {VK_LEFT}},
        {"D-pad and stick forward, stick let go", {{false, SDL_CONTROLLER_BUTTON_DPAD_UP, 1},
                                                   {true, leftY, -32767}, {true, leftY, 0}}, {VK_UP}},
        {"trigger and stick reverse, trigger let go", {{true, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767},
                                                       {true, leftY, 32767},
                                                       {true, SDL_CONTROLLER_AXIS_TRIGGERLEFT, triggerAtRest}},
         {VK_DOWN}},
        {"button pressed and released", {{false, SDL_CONTROLLER_BUTTON_X, 1}, {false, SDL_CONTROLLER_BUTTON_X, 0}}, {}},
    };
    for (const Case& c : cases) {
        VirtualPad pad;
        held();
        ASSERT_EQ(connectedGamepads(), 1) << c.what;
        for (const Step& step : c.steps) {
            if (step.isAxis)
                pad.axis(step.which, Sint16(step.value));
            else
                pad.button(step.which, step.value != 0);
            held();
        }
        EXPECT_EQ(held(), c.held) << c.what;
        EXPECT_EQ(clicks, 0) << c.what;
        // Unplugged with whatever it holds, the pad leaves no key down.
        pad.unplug();
        EXPECT_EQ(held(), std::set<int>()) << c.what << ", after unplugging";
        EXPECT_EQ(connectedGamepads(), 0) << c.what;
    }
}

TEST_F(PadFixture, AKeyStaysDownWhileAnyPadHoldsItAndAPadPluggedInLaterPlays) {
    VirtualPad first;
    held();
    first.axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
    EXPECT_EQ(held(), std::set<int>{VK_UP});

    VirtualPad second;
    held();
    EXPECT_EQ(connectedGamepads(), 2);
    second.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    second.button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(held(), (std::set<int>{VK_UP, 'H'}));

    first.unplug();
    EXPECT_EQ(held(), (std::set<int>{VK_UP, 'H'})) << "the second pad still holds thrust";
    second.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, triggerAtRest);
    EXPECT_EQ(held(), std::set<int>{'H'});

    // Plugged back in, the first pad plays again.
    VirtualPad again;
    held();
    EXPECT_EQ(connectedGamepads(), 2);
    again.button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(held(), (std::set<int>{'H', 'E'}));
}

TEST_F(PadFixture, InTheMenuAClicksOnReleaseAndOnlyWhenItWasPressedThere) {
    VirtualPad pad;
    held();
    setGamepadMenuMode(true);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(held(), std::set<int>()) << "A is no Space key in the menu";
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0) << "a click is made on release, as with the mouse";
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    held();
    EXPECT_EQ(clicks, 1);

    // Pressed while playing (to close a panel) and released once the menu is up: no click.
    setGamepadMenuMode(false);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(held(), std::set<int>{VK_SPACE});
    setGamepadMenuMode(true);
    EXPECT_EQ(held(), std::set<int>()) << "entering the menu lets go of Space";
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    held();
    EXPECT_EQ(clicks, 1);

    // Pressed in the menu and released in the game (the click started play): no second click.
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    held();
    setGamepadMenuMode(false);
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(held(), std::set<int>());
    EXPECT_EQ(clicks, 1);

    // The stick keeps its keys in the menu, so a held stick goes on steering after Continue.
    setGamepadMenuMode(true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_EQ(held(), std::set<int>{VK_RIGHT});
}

TEST_F(PadFixture, StoppingThePadsLetsGoOfTheirKeys) {
    VirtualPad pad;
    held();
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(held(), std::set<int>{VK_ESCAPE});
    stopGamepads();
    EXPECT_EQ(held(), std::set<int>());
    EXPECT_EQ(connectedGamepads(), 0);
}

}  // namespace
