/*
 * Works out the 16-bit PC key code, scan code above character, for a key press that arrives as a
 * byte, a character or a named key. Two constant tables hold the data: one row of four modifier
 * variants for each named key, and one scan code for each printable ASCII character. The public
 * functions pick a helper by modifier, and the helpers build a code from the scan table, look it
 * up among the named keys or return a fixed value. Nothing is remembered between calls, and 0
 * stands for no key throughout.
 */
#include "platform/terminal/pc_keys.h"

#include "platform/common/cp437.h"

namespace {

// Normal, Shift, Ctrl, Alt.
const uint16_t named_codes[NAMED_KEY_COUNT][4] = {
    {0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x5200, 0x5200, 0x9200, 0xA200},  // Insert
    {0x5300, 0x5300, 0x9300, 0xA300},  // Delete
    {0x4900, 0x4900, 0x8400, 0x9900},  // PgUp
    {0x5100, 0x5100, 0x7600, 0xA100},  // PgDn
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},  // F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},  // F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},  // F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},  // F5
    {0x4000, 0x5900, 0x6300, 0x6D00},  // F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},  // F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},  // F8
    {0x4300, 0x5C00, 0x6600, 0x7000},  // F9
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    {0x011B, 0x011B, 0x011B, 0x0100},  // Esc
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
};

// US keyboard scan codes of the printable characters 0x20 to 0x7E.
const uint8_t scan_codes[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34,
    0x35,  //  !"#$%&'()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34,
    0x35,  // 0-9 :;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31,
    0x18,  // @A-O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07,
    0x0C,  // P-Z [\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31,
    0x18,                                                                                      // `a-o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,  // p-z {|}~
};

bool printable(char32_t c) { return c >= 0x20 && c <= 0x7E; }
// The table begins at the space, so c must lie in 0x20 to 0x7E or the read runs past its end;
// callers test printable or letter first. Characters on the same key share an entry: '1' and '!'
// both give 0x02.
uint8_t scan_of(char32_t c) { return scan_codes[c - 0x20]; }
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
            return 0x3920;  // the BIOS gives Alt+Space as a plain space
        case '-':
            return 0x8200;
        case '=':
            return 0x8300;
        default:
            break;
    }
    // Digits, '-' and '=' must be caught before the printable case, which would build their codes
    // from the scan code: Alt+1 is 0x7800 here, not 0x0200. '5' gives 0x78 + 4, so 0x7C00.
    if (c >= '1' && c <= '9') return static_cast<uint16_t>((0x78 + (c - '1')) << 8);
    if (c == '0') return 0x8100;
    // The character byte stays 0, so 'a' and 'A' both give 0x1E00.
    if (printable(c)) return static_cast<uint16_t>(scan_of(c) << 8);
    return 0;
}

uint16_t ctrl_code(char32_t c) {
    if (letter(c)) {
        char32_t lower = c | 0x20;
        // The low byte is the letter's place in the alphabet, the ASCII control character: 'J'
        // becomes 'j', scan code 0x24 and number 10, so 0x240A.
        return static_cast<uint16_t>(scan_of(lower) << 8 | (lower - 'a' + 1));
    }
    switch (c) {
        case '\r':
            return named_key_code(NAMED_ENTER, KEY_MOD_CTRL);
        case '\t':
            return named_key_code(NAMED_TAB, KEY_MOD_CTRL);
        case 0x1B:
            return 0x011B;
        case '[':
            return 0x1A1B;
        case 0x08:
        case 0x7F:
            return named_key_code(NAMED_BACKSPACE, KEY_MOD_CTRL);
        case ' ':
            return 0x3920;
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
            // Tab is the one key here that needs shift, 0x0F00 instead of 0x0F09; a printable
            // character already shows it, as 'A' differs from 'a'.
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
    // What is left below 0x80 is control characters without a key of their own; they end here and
    // never reach the code page lookup.
    if (c < 0x80) return 0;
    int code = unicode_to_cp437(c);
    // The scan code stays 0: U+00E9 is 82h in code page 437 and gives 0x0082.
    return code > 0 ? static_cast<uint16_t>(code) : 0;
}

}  // namespace

uint16_t named_key_code(uint8_t key, uint8_t modifiers) {
    if (key >= NAMED_KEY_COUNT) return 0;
    int column = 0;
    // The tests run from the strongest modifier down, so Ctrl+Alt+F1 uses the Alt column, 0x6800.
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
        // These bytes have keys of their own and must be taken out before the Ctrl rule below,
        // which would read 0x09 as Ctrl+I, 0x1709, instead of Tab, 0x0F09.
        case 0x08:
        case 0x09:
        case 0x0D:
        case 0x1B:
        case 0x7F:
            return plain_code(byte, false);
        default:
            break;
    }
    // Adding 0x60 gives a small letter for 0x01 to 0x1A; adding 0x40 gives the backslash, ']', '^'
    // or '_' for 0x1C to 0x1F, and ctrl_code has a case for each.
    if (byte < 0x20) return ctrl_code(byte < 0x1B ? byte + 0x60 : byte + 0x40);
    if (byte < 0x7F) return plain_code(byte, false);
    // Bytes from 0x80 up are no key by themselves; a non-ASCII character has to come decoded,
    // through character_key_code.
    return 0;
}

uint16_t character_key_code(char32_t character, uint8_t modifiers) {
    // Alt is tested first, in the same order as named_key_code, so Ctrl+Alt+C counts as Alt+C,
    // 0x2E00.
    if (modifiers & KEY_MOD_ALT) return alt_code(character);
    if (modifiers & KEY_MOD_CTRL) return ctrl_code(character);
    return plain_code(character, modifiers & KEY_MOD_SHIFT);
}
