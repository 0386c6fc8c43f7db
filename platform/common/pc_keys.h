// PC keyboard BIOS codes for the keys a terminal, a console or a browser
// reports: US layout, scan code in the high byte, character (or 0) in the
// low byte. 0 means the PC has no code for it, so the key is dropped.
#pragma once
#include <stdint.h>

enum : uint8_t { KEY_MOD_SHIFT = 1, KEY_MOD_ALT = 2, KEY_MOD_CTRL = 4 };

// Keys without a character of their own, plus the few control keys whose
// PC code depends on the modifiers.
enum NamedKey : uint8_t {
    NAMED_UP,
    NAMED_DOWN,
    NAMED_RIGHT,
    NAMED_LEFT,
    NAMED_HOME,
    NAMED_END,
    NAMED_INSERT,
    NAMED_DELETE,
    NAMED_PAGE_UP,
    NAMED_PAGE_DOWN,
    NAMED_F1,  // F1 to F12 follow in order
    NAMED_F12 = NAMED_F1 + 11,
    NAMED_TAB,
    NAMED_ENTER,
    NAMED_ESCAPE,
    NAMED_BACKSPACE,
    NAMED_KEY_COUNT,
};

// Alt wins over Ctrl, Ctrl over Shift, as with the BIOS.
uint16_t named_key_code(uint8_t key, uint8_t modifiers);
// One byte as the terminal sends it for a plain key press: printable ASCII,
// or a control byte read as its Ctrl combination (DEL and ^H are Backspace).
uint16_t byte_key_code(uint8_t byte);
// A character (Unicode) typed with modifiers. Non-ASCII characters become
// their code page 437 code with scan code 0; those the PC draws at 01h-1Fh
// have no code, as their codes are control keys (08h Backspace, 0Dh Enter,
// 1Bh Esc) that only Alt with the keypad types on a PC.
uint16_t character_key_code(char32_t character, uint8_t modifiers);
// True for the code of a printable character typed on its own, with no
// control key or modifier: what a paste may type.
bool is_typed_character(uint16_t key);
