// Keyboard BIOS (INT 16h) and the key codes it gives.
//
// The input contract, which every host keeps (the mouse's half is in
// platform/mouse.h; the smallest host that keeps it is platform/memory/):
//
// - One order. The user's keys, presses of the left button and wheel
//   notches reach the core in the order the user made them, through the
//   two services: a key through bios_read_key, a press or a notch through
//   mouse_presses.
// - Waiting. A key is waiting (bios_key_waiting) only while the oldest
//   thing the user did that the core has not taken is a key. While a press
//   or a notch is first, no key is waiting, though keys may be behind it:
//   the core takes the mouse's part with mouse_presses, and then the key
//   waits. A core that asks for a key first and for the mouse whenever no
//   key waits (screen/input.cpp) takes everything in order.
// - Asking. bios_key_waiting takes nothing out. The core waits by asking
//   again and again with nothing in between, so a host whose input comes
//   from outside may block in a check that follows one that found nothing,
//   with nothing drawn since, until there is something to take; it returns
//   at once when the last check found something or the screen changed.
// - A host without a mouse, or one whose mouse is not listened to, drops
//   the mouse's part: the keys behind it come as ever.
#pragma once
#include <stdint.h>

// Scan code in the high byte, character (or 0) in the low byte.
typedef uint16_t KeyCode;

// Scan codes of the keys the program and its hosts tell apart.
enum : uint8_t {
    SCAN_ESC = 0x01,
    SCAN_BACKSPACE = 0x0E,
    SCAN_TAB = 0x0F,
    SCAN_ENTER = 0x1C,
    SCAN_SPACE = 0x39,
    SCAN_F1 = 0x3B,  // F1 to F10 follow in order
    SCAN_F2 = 0x3C,
    SCAN_F3 = 0x3D,
    SCAN_F4 = 0x3E,
    SCAN_F5 = 0x3F,
    SCAN_F6 = 0x40,
    SCAN_F7 = 0x41,
    SCAN_F8 = 0x42,
    SCAN_F9 = 0x43,
    SCAN_F10 = 0x44,
    SCAN_HOME = 0x47,
    SCAN_UP = 0x48,
    SCAN_PGUP = 0x49,
    SCAN_LEFT = 0x4B,
    SCAN_RIGHT = 0x4D,
    SCAN_END = 0x4F,
    SCAN_DOWN = 0x50,
    SCAN_PGDN = 0x51,
    SCAN_INSERT = 0x52,
    SCAN_DELETE = 0x53,
    SCAN_SHIFT_F1 = 0x54,  // Shift+F1 to Shift+F10 follow in order
    SCAN_F11 = 0x85,
    SCAN_F12 = 0x86,
};

// Whole codes of the unmodified keys.
enum : KeyCode {
    KEY_NONE = 0x0000,
    KEY_ESC = 0x011B,
    KEY_BACKSPACE = 0x0E08,
    KEY_TAB = 0x0F09,
    KEY_SHIFT_TAB = 0x0F00,
    KEY_ENTER = 0x1C0D,
    KEY_CTRL_ENTER = 0x1C0A,
    KEY_CTRL_L = 0x260C,
    KEY_SPACE = 0x3920,
    KEY_F1 = 0x3B00,
    KEY_F2 = 0x3C00,
    KEY_F3 = 0x3D00,
    KEY_F4 = 0x3E00,
    KEY_F5 = 0x3F00,
    KEY_F6 = 0x4000,
    KEY_F7 = 0x4100,
    KEY_F8 = 0x4200,
    KEY_F9 = 0x4300,
    KEY_F10 = 0x4400,
    KEY_HOME = 0x4700,
    KEY_UP = 0x4800,
    KEY_PGUP = 0x4900,
    KEY_LEFT = 0x4B00,
    KEY_RIGHT = 0x4D00,
    KEY_END = 0x4F00,
    KEY_DOWN = 0x5000,
    KEY_PGDN = 0x5100,
    KEY_INSERT = 0x5200,
    KEY_DELETE = 0x5300,
    KEY_SHIFT_F1 = 0x5400,
    KEY_F11 = 0x8500,
    KEY_F12 = 0x8600,
};

enum : uint8_t { CHAR_BACKSPACE = 0x08, CHAR_ENTER = 0x0D, CHAR_ESC = 0x1B };

inline constexpr uint8_t key_scan(KeyCode key) { return static_cast<uint8_t>(key >> 8); }
inline constexpr uint8_t key_char(KeyCode key) { return static_cast<uint8_t>(key & 0xFF); }
inline constexpr KeyCode key_code(uint8_t scan, uint8_t character) {
    return static_cast<KeyCode>(scan << 8 | character);
}

// The scan code of each US-layout key that types a printable character
// (0x20 to 0x7E), shifted or not.
// clang-format off
inline constexpr uint8_t US_SCAN_CODES[95] = {
    // space ! " # $ % & ' ( ) * + , - . /
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    // 0 to 9, : ; < = > ?
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    // @, A to O
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    // P to Z, [ backslash ] ^ _
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    // `, a to o
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    // p to z, { | } ~
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,
};
// clang-format on
// 0 for a character no key types plainly.
inline constexpr uint8_t us_scan_code(uint8_t character) {
    return character >= 0x20 && character <= 0x7E ? US_SCAN_CODES[character - 0x20] : 0;
}

// The code a US keyboard gives for a printable character typed plainly.
inline constexpr KeyCode us_key_code(uint8_t character) {
    return key_code(us_scan_code(character), character);
}

// 01h: is a keystroke waiting, first in the order above? Nothing is taken out.
bool bios_key_waiting();
// 00h: take the oldest keystroke. A 0 code (Ctrl+Break) is taken and given as it is.
KeyCode bios_read_key();
