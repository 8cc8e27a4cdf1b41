// Virtual-key codes: the numbers the game's key state array is indexed by, as Windows numbers keys.
#pragma once

// Letters are their capital ASCII codes ('A' 65 ... 'Z' 90) and the digit row its ASCII digits
// ('0' 48 ... '9' 57); the named keys below cover the rest of a PC keyboard.
constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;  // Alt: a system key, never delivered as a key message
constexpr int VK_PAUSE = 19;
constexpr int VK_CAPITAL = 20;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33;  // Page Up
constexpr int VK_NEXT = 34;   // Page Down
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_SNAPSHOT = 44;
constexpr int VK_INSERT = 45;
constexpr int VK_DELETE = 46;
constexpr int VK_LWIN = 91;
constexpr int VK_RWIN = 92;
constexpr int VK_APPS = 93;
constexpr int VK_NUMPAD0 = 96;  // keypad digits run on to VK_NUMPAD0 + 9
constexpr int VK_MULTIPLY = 106;
constexpr int VK_ADD = 107;
constexpr int VK_SUBTRACT = 109;
constexpr int VK_DECIMAL = 110;
constexpr int VK_DIVIDE = 111;
constexpr int VK_F1 = 112;  // F1 ... F12 are 112 ... 123
constexpr int VK_F10 = 121;  // a system key, like Alt
constexpr int VK_F12 = 123;
constexpr int VK_NUMLOCK = 144;
constexpr int VK_SCROLL = 145;
constexpr int VK_OEM_1 = 186;       // ;
constexpr int VK_OEM_PLUS = 187;    // =
constexpr int VK_OEM_COMMA = 188;   // ,
constexpr int VK_OEM_MINUS = 189;   // -
constexpr int VK_OEM_PERIOD = 190;  // .
constexpr int VK_OEM_2 = 191;       // /
constexpr int VK_OEM_3 = 192;       // `
constexpr int VK_OEM_4 = 219;       // [
constexpr int VK_OEM_5 = 220;       // backslash
constexpr int VK_OEM_6 = 221;       // ]
constexpr int VK_OEM_7 = 222;       // '
constexpr int VK_OEM_102 = 226;     // the extra key left of Z on European keyboards

// The virtual key of a key event: letters follow the keyboard layout (the key that types Z is
// VK 'Z' on a German or Czech keyboard too), every other key its position, so the digit row
// gives digits on layouts whose number row types accented letters. 0 for a key with no code.
// The arguments are the platform's key symbol and scancode of the event.
int virtualKeyFor(int keySymbol, int scancode);
