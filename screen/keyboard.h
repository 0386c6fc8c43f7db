// Keystrokes as PC BIOS key codes.
#pragma once
#include <stdint.h>

// Scan code in the high byte, character (or 0) in the low byte. 0 is never delivered.
typedef uint16_t KeyCode;

enum : uint8_t {
    SCAN_ESC = 0x01,
    SCAN_BACKSPACE = 0x0E,
    SCAN_TAB = 0x0F,
    SCAN_ENTER = 0x1C,
    SCAN_SPACE = 0x39,
    SCAN_F1 = 0x3B,
    SCAN_F8 = 0x42,
    SCAN_F10 = 0x44,
    SCAN_HOME = 0x47,
    SCAN_UP = 0x48,
    SCAN_PGUP = 0x49,
    SCAN_LEFT = 0x4B,
    SCAN_RIGHT = 0x4D,
    SCAN_END = 0x4F,
    SCAN_DOWN = 0x50,
    SCAN_PGDN = 0x51,
};

enum : KeyCode {
    KEY_NONE = 0x0000,
    KEY_ESC = 0x011B,
    KEY_ENTER = 0x1C0D,
    KEY_BACKSPACE = 0x0E08,
    KEY_TAB = 0x0F09,
    KEY_SHIFT_TAB = 0x0F00,
    KEY_SPACE = 0x3920,
    KEY_HOME = 0x4700,
    KEY_UP = 0x4800,
    KEY_PGUP = 0x4900,
    KEY_LEFT = 0x4B00,
    KEY_RIGHT = 0x4D00,
    KEY_END = 0x4F00,
    KEY_DOWN = 0x5000,
    KEY_PGDN = 0x5100,
    KEY_F1 = 0x3B00,
};

inline uint8_t key_scan(KeyCode key) { return static_cast<uint8_t>(key >> 8); }
inline uint8_t key_char(KeyCode key) { return static_cast<uint8_t>(key & 0xFF); }

KeyCode wait_key();
KeyCode poll_key();  // KEY_NONE when nothing is waiting
bool key_ready();
