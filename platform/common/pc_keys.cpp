#include "platform/common/pc_keys.h"

#include "platform/common/cp437.h"
#include "platform/keyboard.h"

namespace {

// Normal, Shift, Ctrl, Alt.
const uint16_t named_codes[NAMED_KEY_COUNT][4] = {
    {KEY_UP, KEY_UP, 0x8D00, 0x9800},                // Up
    {KEY_DOWN, KEY_DOWN, 0x9100, 0xA000},            // Down
    {KEY_RIGHT, KEY_RIGHT, 0x7400, 0x9D00},          // Right
    {KEY_LEFT, KEY_LEFT, 0x7300, 0x9B00},            // Left
    {KEY_HOME, KEY_HOME, 0x7700, 0x9700},            // Home
    {KEY_END, KEY_END, 0x7500, 0x9F00},              // End
    {KEY_INSERT, KEY_INSERT, 0x9200, 0xA200},        // Insert
    {KEY_DELETE, KEY_DELETE, 0x9300, 0xA300},        // Delete
    {KEY_PGUP, KEY_PGUP, 0x8400, 0x9900},            // PgUp
    {KEY_PGDN, KEY_PGDN, 0x7600, 0xA100},            // PgDn
    {KEY_F1, KEY_SHIFT_F1, 0x5E00, 0x6800},          // F1
    {KEY_F2, 0x5500, 0x5F00, 0x6900},                // F2
    {KEY_F3, 0x5600, 0x6000, 0x6A00},                // F3
    {KEY_F4, 0x5700, 0x6100, 0x6B00},                // F4
    {KEY_F5, 0x5800, 0x6200, 0x6C00},                // F5
    {KEY_F6, 0x5900, 0x6300, 0x6D00},                // F6
    {KEY_F7, 0x5A00, 0x6400, 0x6E00},                // F7
    {KEY_F8, 0x5B00, 0x6500, 0x6F00},                // F8
    {KEY_F9, 0x5C00, 0x6600, 0x7000},                // F9
    {KEY_F10, 0x5D00, 0x6700, 0x7100},               // F10
    {KEY_F11, 0x8700, 0x8900, 0x8B00},               // F11
    {KEY_F12, 0x8800, 0x8A00, 0x8C00},               // F12
    {KEY_TAB, KEY_SHIFT_TAB, 0x9400, 0xA500},        // Tab
    {KEY_ENTER, KEY_ENTER, KEY_CTRL_ENTER, 0x1C00},  // Enter
    {KEY_ESC, KEY_ESC, KEY_ESC, 0x0100},             // Esc
    {KEY_BACKSPACE, KEY_BACKSPACE, 0x0E7F, 0x0E00},  // Backspace
};

bool printable(char32_t c) { return c >= 0x20 && c <= 0x7E; }
uint8_t scan_of(char32_t c) { return us_scan_code(static_cast<uint8_t>(c)); }
bool letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

uint16_t alt_code(char32_t c) {
    switch (c) {
        case '\r':
            return named_key_code(NAMED_ENTER, KEY_MOD_ALT);
        case '\t':
            return named_key_code(NAMED_TAB, KEY_MOD_ALT);
        case 0x1B:
            return named_key_code(NAMED_ESCAPE, KEY_MOD_ALT);
        case 0x08:
        case 0x7F:
            return named_key_code(NAMED_BACKSPACE, KEY_MOD_ALT);
        case ' ':
            return KEY_SPACE;  // the BIOS gives Alt+Space as a plain space
        case '-':
            return 0x8200;
        case '=':
            return 0x8300;
        default:
            break;
    }
    if (c >= '1' && c <= '9') return static_cast<uint16_t>((0x78 + (c - '1')) << 8);
    if (c == '0') return 0x8100;
    if (printable(c)) return static_cast<uint16_t>(scan_of(c) << 8);
    return 0;
}

uint16_t ctrl_code(char32_t c) {
    if (letter(c)) {
        char32_t lower = c | 0x20;
        return static_cast<uint16_t>(scan_of(lower) << 8 | (lower - 'a' + 1));
    }
    switch (c) {
        case '\r':
            return named_key_code(NAMED_ENTER, KEY_MOD_CTRL);
        case '\t':
            return named_key_code(NAMED_TAB, KEY_MOD_CTRL);
        case 0x1B:
            return KEY_ESC;
        case '[':
            return 0x1A1B;
        case 0x08:
        case 0x7F:
            return named_key_code(NAMED_BACKSPACE, KEY_MOD_CTRL);
        case ' ':
            return KEY_SPACE;
        case '2':
        case '@':
            return 0x0300;
        case '6':
        case '^':
            return 0x071E;
        case '-':
        case '_':
            return 0x0C1F;
        case ']':
            return 0x1B1D;
        case '\\':
            return 0x2B1C;
        default:
            return 0;
    }
}

uint16_t plain_code(char32_t c, bool shift) {
    switch (c) {
        case '\r':
            return named_key_code(NAMED_ENTER, 0);
        case '\t':
            return named_key_code(NAMED_TAB, shift ? KEY_MOD_SHIFT : 0);
        case 0x1B:
            return named_key_code(NAMED_ESCAPE, 0);
        case 0x08:
        case 0x7F:
            return named_key_code(NAMED_BACKSPACE, 0);
        default:
            break;
    }
    if (printable(c)) return static_cast<uint16_t>(scan_of(c) << 8 | c);
    int code = text_to_cp437(c);
    return code >= 0 ? static_cast<uint16_t>(code) : 0;
}

}  // namespace

uint16_t named_key_code(uint8_t key, uint8_t modifiers) {
    if (key >= NAMED_KEY_COUNT) return 0;
    int column = 0;
    if (modifiers & KEY_MOD_ALT)
        column = 3;
    else if (modifiers & KEY_MOD_CTRL)
        column = 2;
    else if (modifiers & KEY_MOD_SHIFT)
        column = 1;
    return named_codes[key][column];
}

uint16_t byte_key_code(uint8_t byte) {
    switch (byte) {
        case 0x00:
            return 0x0300;  // Ctrl+Space and Ctrl+@ send NUL
        case 0x0A:
            return named_key_code(NAMED_ENTER, KEY_MOD_CTRL);  // Enter itself sends CR
        case 0x08:
        case 0x09:
        case 0x0D:
        case 0x1B:
        case 0x7F:
            return plain_code(byte, false);
        default:
            break;
    }
    if (byte < 0x20) return ctrl_code(byte < 0x1B ? byte + 0x60 : byte + 0x40);
    if (byte < 0x7F) return plain_code(byte, false);
    return 0;
}

bool is_typed_character(uint16_t key) {
    uint8_t character = static_cast<uint8_t>(key);
    if (character < 0x20) return false;
    return key == (character < 0x7F ? us_key_code(character) : character);
}

uint16_t character_key_code(char32_t character, uint8_t modifiers) {
    if (modifiers & KEY_MOD_ALT) return alt_code(character);
    if (modifiers & KEY_MOD_CTRL) return ctrl_code(character);
    return plain_code(character, modifiers & KEY_MOD_SHIFT);
}
