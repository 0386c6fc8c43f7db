#include "platform/windows/console_keys.h"

#include "platform/common/pc_keys.h"

namespace {

struct NamedVirtualKey {
    uint16_t virtual_key;
    uint8_t named;
};

const NamedVirtualKey NAMED[] = {
    {VKEY_UP, NAMED_UP},          {VKEY_DOWN, NAMED_DOWN},      {VKEY_RIGHT, NAMED_RIGHT},
    {VKEY_LEFT, NAMED_LEFT},      {VKEY_HOME, NAMED_HOME},      {VKEY_END, NAMED_END},
    {VKEY_INSERT, NAMED_INSERT},  {VKEY_DELETE, NAMED_DELETE},  {VKEY_PRIOR, NAMED_PAGE_UP},
    {VKEY_NEXT, NAMED_PAGE_DOWN}, {VKEY_TAB, NAMED_TAB},        {VKEY_RETURN, NAMED_ENTER},
    {VKEY_ESCAPE, NAMED_ESCAPE},  {VKEY_BACK, NAMED_BACKSPACE},
};

int named_of(uint16_t virtual_key) {
    if (virtual_key >= VKEY_F1 && virtual_key <= VKEY_F12) return NAMED_F1 + (virtual_key - VKEY_F1);
    for (const NamedVirtualKey& key : NAMED)
        if (key.virtual_key == virtual_key) return key.named;
    return -1;
}

bool surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

uint16_t console_key_code(const ConsoleKeyEvent& event) {
    const uint32_t state = event.state;
    // AltGr types text: the Ctrl and Alt it is reported with are not the user's.
    const bool alt_gr = (state & CONSOLE_RIGHT_ALT) && (state & CONSOLE_LEFT_CTRL);
    uint8_t modifiers = 0;
    if (state & CONSOLE_SHIFT) modifiers |= KEY_MOD_SHIFT;
    if (!alt_gr && (state & (CONSOLE_LEFT_CTRL | CONSOLE_RIGHT_CTRL))) modifiers |= KEY_MOD_CTRL;
    if (!alt_gr && (state & (CONSOLE_LEFT_ALT | CONSOLE_RIGHT_ALT))) modifiers |= KEY_MOD_ALT;
    const int named = named_of(event.virtual_key);
    if (named >= 0) return named_key_code(static_cast<uint8_t>(named), modifiers);
    const char16_t character = event.character;
    // A character beyond the first plane comes in two events of one half
    // each; code page 437 has none of them.
    if (character == 0 || surrogate(character)) return 0;
    // Ctrl with a letter: the control character the console typed for it.
    if (character < 0x20 && !(modifiers & KEY_MOD_ALT)) return byte_key_code(static_cast<uint8_t>(character));
    // The layout already applied Shift to the character.
    return character_key_code(character, static_cast<uint8_t>(modifiers & ~KEY_MOD_SHIFT));
}
