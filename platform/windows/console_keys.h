// A key event of the Windows console as a PC key code: the console reports
// the virtual key, the PC scan code, the character the layout typed and the
// state of the modifier keys; the PC's codes come from the table the hosts
// share (platform/common/pc_keys.h), so every host gives the core the same
// key for the same key.
#pragma once
#include <stdint.h>

// The fields of a key event the mapping reads, by the console's own values
// (console_input.cpp checks them against the system's names).
struct ConsoleKeyEvent {
    uint16_t virtual_key;
    char16_t character;  // UTF-16; 0 when the key types none
    uint32_t state;      // CONSOLE_* below
};

enum : uint32_t {
    CONSOLE_RIGHT_ALT = 0x0001,
    CONSOLE_LEFT_ALT = 0x0002,
    CONSOLE_RIGHT_CTRL = 0x0004,
    CONSOLE_LEFT_CTRL = 0x0008,
    CONSOLE_SHIFT = 0x0010,
};

enum : uint16_t {
    VKEY_BACK = 0x08,
    VKEY_TAB = 0x09,
    VKEY_RETURN = 0x0D,
    VKEY_ESCAPE = 0x1B,
    VKEY_PRIOR = 0x21,
    VKEY_NEXT = 0x22,
    VKEY_END = 0x23,
    VKEY_HOME = 0x24,
    VKEY_LEFT = 0x25,
    VKEY_UP = 0x26,
    VKEY_RIGHT = 0x27,
    VKEY_DOWN = 0x28,
    VKEY_INSERT = 0x2D,
    VKEY_DELETE = 0x2E,
    VKEY_F1 = 0x70,  // F1 to F12 follow in order
    VKEY_F12 = 0x7B,
};

// The PC code of a key going down, or 0 when the PC has none (a modifier
// alone, a dead key, a character code page 437 lacks). The named keys by
// their virtual key, Esc also when the event carries no character; text by
// the rule of typed text, AltGr's (right Alt with left Ctrl) and a dead
// key's composed character alike.
uint16_t console_key_code(const ConsoleKeyEvent& event);
