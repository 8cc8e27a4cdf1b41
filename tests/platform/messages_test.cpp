// Tests for turning key and mouse events into Windows-shaped messages: virtual keys, system keys, key bits.
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/virtual_keys.h"

namespace {

// The platform's event queue without a display: enough to feed it synthetic events.
struct EventQueue {
    // Emptying the queue first makes sure that the first message a test reads comes from its own
    // events. SDL counts subsystem starts, so this one is paired with the quit in the destructor.
    EventQueue() { SDL_InitSubSystem(SDL_INIT_EVENTS); discardMessages(); }
    ~EventQueue() {
        // Leftover messages are dropped while the event subsystem is still running, so a test that
        // ended early passes nothing on to the next.
        discardMessages();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
};

// Queues one synthetic key event. A failed assertion here leaves only this helper, not the calling
// test, which then fails at its own peekMessage.
void pushKey(Uint32 type, SDL_Keycode symbol, SDL_Scancode scancode, Uint16 modifiers, bool repeat) {
    SDL_Event event = {};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = symbol;
    event.key.keysym.scancode = scancode;
    // Pushing an event does not change SDL's own keyboard state, so a held Alt or Control reaches
    // the translation only through this field.
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

TEST(MessagesTest, KeysBecomeVirtualKeyMessages) {
    struct Case {
        const char* what;
        SDL_Keycode symbol;
        SDL_Scancode scancode;
        Uint16 modifiers;
        unsigned message;  // 0: no message at all
        int virtualKey;
    };
    // Letters follow the symbol and the digit row follows the key's place: SDLK_z on the Y key
    // gives 'Z', while symbol 0xEC on the 2 key gives '2'. Alt turns a key into a system key only
    // without Control, which is why the AltGr row expects WM_KEYDOWN.
    const Case cases[] = {
        {"letter", SDLK_w, SDL_SCANCODE_W, 0, WM_KEYDOWN, 'W'},
        {"letter follows the layout (Z on a QWERTZ keyboard)", SDLK_z, SDL_SCANCODE_Y, 0, WM_KEYDOWN, 'Z'},
        {"letter typed with Shift", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, WM_KEYDOWN, 'A'},
        {"digit row typing an accented letter", 0xEC, SDL_SCANCODE_2, 0, WM_KEYDOWN, '2'},
        {"digit zero", SDLK_0, SDL_SCANCODE_0, 0, WM_KEYDOWN, '0'},
        {"keypad digit", SDLK_KP_7, SDL_SCANCODE_KP_7, 0, WM_KEYDOWN, VK_NUMPAD0 + 7},
        {"left arrow", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, WM_KEYDOWN, 37},
        {"up arrow", SDLK_UP, SDL_SCANCODE_UP, 0, WM_KEYDOWN, 38},
        {"right arrow", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, WM_KEYDOWN, 39},
        {"down arrow", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, WM_KEYDOWN, 40},
        {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, WM_KEYDOWN, 27},
        {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, WM_KEYDOWN, 32},
        {"tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, WM_KEYDOWN, 9},
        {"enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, WM_KEYDOWN, 13},
        {"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, WM_KEYDOWN, 13},
        {"backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, WM_KEYDOWN, 8},
        {"right shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, WM_KEYDOWN, 16},
        {"left control", SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL, WM_KEYDOWN, 17},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, WM_KEYDOWN, 112},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, WM_KEYDOWN, 123},
        {"F10 is a system key", SDLK_F10, SDL_SCANCODE_F10, 0, WM_SYSKEYDOWN, 121},
        {"Alt is a system key", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, WM_SYSKEYDOWN, 18},
        {"a key with Alt held is a system key", SDLK_w, SDL_SCANCODE_W, KMOD_LALT, WM_SYSKEYDOWN, 'W'},
        {"AltGr (Control and Alt) types normally", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT | KMOD_LCTRL, WM_KEYDOWN, 'Q'},
        {"a key with no virtual key", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0, 0, 0},
    };
    EventQueue queue;
    for (const Case& c : cases) {
        pushKey(SDL_KEYDOWN, c.symbol, c.scancode, c.modifiers, false);
        Message message;
        const bool got = peekMessage(message);
        if (c.message == 0) {
            EXPECT_FALSE(got) << c.what;
            continue;
        }
        ASSERT_TRUE(got) << c.what;
        EXPECT_EQ(message.message, c.message) << c.what;
        EXPECT_EQ(int(message.wParam), c.virtualKey) << c.what;
        // The second read also proves that the queue is empty before the next case pushes its key.
        EXPECT_FALSE(peekMessage(message)) << c.what << ": one event, one message";
    }
}

TEST(MessagesTest, KeyMessagesCarryTheWindowsKeyBits) {
    struct Case {
        const char* what;
        Uint32 type;
        bool repeat;
        Uint16 modifiers;
        unsigned message;
        std::uint32_t keyBits;  // bits 29 (Alt), 30 (was down), 31 (released)
    };
    const Case cases[] = {
        {"first press", SDL_KEYDOWN, false, 0, WM_KEYDOWN, 0},
        {"auto-repeat", SDL_KEYDOWN, true, 0, WM_KEYDOWN, 1u << 30},
        {"release", SDL_KEYUP, false, 0, WM_KEYUP, 3u << 30},
        {"release with Alt held", SDL_KEYUP, false, KMOD_LALT, WM_SYSKEYUP, 7u << 29},
    };
    EventQueue queue;
    for (const Case& c : cases) {
        pushKey(c.type, SDLK_d, SDL_SCANCODE_D, c.modifiers, c.repeat);
        Message message;
        ASSERT_TRUE(peekMessage(message)) << c.what;
        EXPECT_EQ(message.message, c.message) << c.what;
        EXPECT_EQ(int(message.wParam), 'D') << c.what;
        // Narrowing to 32 unsigned bits keeps the released flag in bit 31 from acting as a sign in
        // the shifts and masks below.
        const std::uint32_t bits = std::uint32_t(message.lParam);
        // The low 16 bits stay 1 even for an auto-repeat, which shows only in bit 30.
        EXPECT_EQ(bits & 0xFFFF, 1u) << c.what << ": repeat count";
        // Bits 16 to 23 carry SDL's own scancode number.
        EXPECT_EQ((bits >> 16) & 0xFF, unsigned(SDL_SCANCODE_D)) << c.what;
        // The mask keeps bits 29 to 31. A plain release has 30 and 31 set, and Alt adds 29, which
        // makes 7u << 29.
        EXPECT_EQ(bits & (7u << 29), c.keyBits) << c.what;
    }
}

TEST(MessagesTest, LeftButtonPressAndReleaseCarryTheClientPoint) {
    EventQueue queue;
    const Uint32 types[] = {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP};
    for (Uint32 type : types) {
        SDL_Event event = {};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 612;
        event.button.y = 451;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        // SDL_PushEvent copies the event, so the same struct can be changed and pushed again. The
        // queue ends up as left down, right down, left up, right up.
        event.button.button = SDL_BUTTON_RIGHT;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    Message message;
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.message, WM_LBUTTONDOWN);
    // The right button's press lies between the two left events, so this call has to pass over it
    // instead of reporting an empty queue.
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.message, WM_LBUTTONUP);
    // The point is packed with x in the low word and y in the high word: 451 * 65536 + 612 =
    // 29557348. Only the release is checked, because message has been overwritten by then.
    EXPECT_EQ(lowWord(WPARAM(message.lParam)), 612u);
    EXPECT_EQ(highWord(WPARAM(message.lParam)), 451u);
    EXPECT_FALSE(peekMessage(message)) << "the right button sends nothing";
}

// Messages come out in the order they were posted, and the quit message is no exception: 'A' comes
// before it and 'B' after it.
TEST(MessagesTest, QuitComesAfterTheMessagesQueuedBeforeIt) {
    EventQueue queue;
    postMessage(nullptr, WM_KEYDOWN, 'A', 0);
    postQuitMessage(3);
    postMessage(nullptr, WM_KEYDOWN, 'B', 0);
    unsigned order[3] = {};
    Message message;
    for (unsigned& m : order) {
        // peekMessage returns true for WM_QUIT too, so a loop has to look at the message itself to
        // know when to end.
        ASSERT_TRUE(peekMessage(message));
        m = message.message;
        if (m == WM_QUIT) {
            // The exit code given to postQuitMessage arrives in wParam. If no quit message came,
            // this check would be skipped, but the order check below would fail.
            EXPECT_EQ(message.wParam, 3u);
        }
    }
    EXPECT_EQ(order[0], WM_KEYDOWN);
    EXPECT_EQ(order[1], WM_QUIT);
    EXPECT_EQ(order[2], WM_KEYDOWN);
}

}  // namespace
