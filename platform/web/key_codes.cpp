// The page's keys as PC key codes, by the rules the terminal and the
// console follow for the same keys: one table of named keys and their
// Shift, Ctrl and Alt forms, and typed text through code page 437.
#include "platform/common/pc_keys.h"
#include "platform/web/page.h"

extern "C" {
// key: a NamedKey; modifiers: KEY_MOD_* bits.
PELKO_PAGE_EXPORT(key_named) uint32_t key_named(uint32_t key, uint32_t modifiers) {
    return key < NAMED_KEY_COUNT ? named_key_code(static_cast<uint8_t>(key), static_cast<uint8_t>(modifiers))
                                 : 0;
}
// A character the layout typed (Unicode), with the modifiers held.
PELKO_PAGE_EXPORT(key_typed) uint32_t key_typed(uint32_t character, uint32_t modifiers) {
    return character_key_code(static_cast<char32_t>(character), static_cast<uint8_t>(modifiers));
}
// The code of a pasted character, or 0 when a paste may not type it.
PELKO_PAGE_EXPORT(key_pasted) uint32_t key_pasted(uint32_t character) {
    const uint16_t key = character_key_code(static_cast<char32_t>(character), 0);
    return is_typed_character(key) ? key : 0;
}
}
