// Tests for the window procedure: what each message does to the key state, the click and activity
// flags and the message queue, and what it returns.
#include "app/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The input state is global, so whatever one case leaves behind would reach the next. Releases
// still pending are applied first, so that none is left to clear a key that a later case sets;
// then the keys, both flags and the queue get their starting values.
void resetInput() {
    applyPendingReleases();
    std::fill(std::begin(keyState), std::end(keyState), false);
    mouseClicked = false;
    windowActive = true;
    discardMessages();
}

// Empties the queue while copying it: the loop ends once peekMessage finds nothing more, so a
// second call returns an empty list.
std::vector<Message> queuedMessages() {
    std::vector<Message> messages;
    Message message;
    while (peekMessage(message)) messages.push_back(message);
    return messages;
}

TEST(InputTest, WindowProcedureTable) {
    struct Case {
        const char* what;
        bool keyBefore;  // keyState['W'] before the message
        bool activeBefore;
        unsigned message;
        WPARAM wParam;
        LPARAM lParam;
        bool key;  // keyState['W'] afterwards
        bool clicked;
        bool active;
        unsigned queued;  // the message the procedure queued, 0 for none
    };
    // In a key message, bit 30 of lParam says the key was already down. 0x00110001 has it clear,
    // so W becomes true; 0x40110001 has it set, so W keeps its earlier value, true or false. For
    // WM_ACTIVATE the high word, the minimised flag, decides: (WA_ACTIVE, 1) deactivates, while
    // (WA_INACTIVE, 0) leaves the game active.
    const Case cases[] = {
        {"key press", false, true, WM_KEYDOWN, 'W', 0x00110001, true, false, true, 0},
        {"auto-repeat keeps the key down", true, true, WM_KEYDOWN, 'W', 0x40110001, true, false, true, 0},
        // Holding Space closes one panel, holding R switches the reflections once.
        {"auto-repeat after the game took the press", false, true, WM_KEYDOWN, 'W', 0x40110001, false, false, true, 0},
        {"key release", true, true, WM_KEYUP, 'W', LPARAM(0xC0110001), false, false, true, 0},
        {"another key's release", true, true, WM_KEYUP, 'S', LPARAM(0xC01F0001), true, false, true, 0},
        {"system key press is not recorded", false, true, WM_SYSKEYDOWN, 'W', 0x20110001, false, false, true, 0},
        {"system key release is not recorded", true, true, WM_SYSKEYUP, 'W', LPARAM(0xE0110001), true, false, true, 0},
        {"button press alone does nothing", false, true, WM_LBUTTONDOWN, 0, 0x00C80064, false, false, true, 0},
        {"button release is a click", false, true, WM_LBUTTONUP, 0, 0x00C80064, false, true, true, 0},
        {"minimised", false, true, WM_ACTIVATE, makeLong(WA_INACTIVE, 1), 0, false, false, false, 0},
        {"minimised while still active", false, true, WM_ACTIVATE, makeLong(WA_ACTIVE, 1), 0, false, false, false, 0},
        {"restored", false, false, WM_ACTIVATE, makeLong(WA_ACTIVE, 0), 0, false, false, true, 0},
        {"another window takes the focus", false, true, WM_ACTIVATE, makeLong(WA_INACTIVE, 0), 0, false, false, true, 0},
        {"close", false, true, WM_CLOSE, 0, 0, false, false, true, WM_QUIT},
        {"screen saver is swallowed", false, true, WM_SYSCOMMAND, SC_SCREENSAVE, 0, false, false, true, 0},
        {"monitor power-down is swallowed", false, true, WM_SYSCOMMAND, SC_MONITORPOWER, 2, false, false, true, 0},
        {"other system commands act", false, true, WM_SYSCOMMAND, SC_CLOSE, 0, false, false, true, WM_CLOSE},
    };
    for (const Case& c : cases) {
        resetInput();
        // Set directly and not by a WM_KEYDOWN, so the release rows meet a key whose press is not
        // from the current frame.
        keyState['W'] = c.keyBefore;
        keyState['S'] = true;
        windowActive = c.activeBefore;
        EXPECT_EQ(windowProcedure(nullptr, c.message, c.wParam, c.lParam), 0) << c.what;
        EXPECT_EQ(keyState['W'], c.key) << c.what;
        EXPECT_EQ(mouseClicked, c.clicked) << c.what;
        EXPECT_EQ(windowActive, c.active) << c.what;
        const std::vector<Message> queued = queuedMessages();
        if (c.queued == 0) {
            EXPECT_TRUE(queued.empty()) << c.what;
        } else {
            // Must stop the test on a wrong count, since the checks below index the first message.
            ASSERT_EQ(queued.size(), 1u) << c.what;
            EXPECT_EQ(queued[0].message, c.queued) << c.what;
            EXPECT_EQ(queued[0].wParam, 0u) << c.what << ": exit code 0";
        }
    }
    resetInput();
}

TEST(InputTest, EveryVirtualKeyIndexesTheArray) {
    resetInput();
    // An lParam of 1 has bit 30 clear, so each code counts as a fresh press.
    for (int key = 0; key < 256; ++key) windowProcedure(nullptr, WM_KEYDOWN, WPARAM(key), 1);
    EXPECT_EQ(std::count(std::begin(keyState), std::end(keyState), true), 256);
    // As after a frame, so the release below acts at once.
    applyPendingReleases();
    // A code outside the range still lands inside the array.
    windowProcedure(nullptr, WM_KEYUP, WPARAM(0x141), 1);
    // 0x141 is 321, and 321 - 256 = 65 = 0x41, an entry the loop above had set to true.
    EXPECT_FALSE(keyState[0x41]);
    resetInput();
}

}  // namespace
