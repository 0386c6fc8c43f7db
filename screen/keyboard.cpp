#include "screen/keyboard.h"

#include "platform/keyboard.h"

bool key_ready() { return bios_key_waiting(); }

// The BIOS stores a 0 code for Ctrl+Break; it is taken out and not reported.
KeyCode poll_key() {
    if (!key_ready()) return KEY_NONE;
    return bios_read_key();
}
