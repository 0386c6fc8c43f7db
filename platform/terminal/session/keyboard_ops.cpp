// The keyboard BIOS on a terminal.
#include "platform/keyboard.h"
#include "platform/terminal/session/key_wait.h"
#include "platform/terminal/session/session.h"

// Either function may be called first, so both start the session before they turn to the input.
bool bios_key_waiting() {
    terminal::session_start();
    return terminal::input_key_waiting();
}

uint16_t bios_read_key() {
    terminal::session_start();
    return terminal::input_read_key();
}
