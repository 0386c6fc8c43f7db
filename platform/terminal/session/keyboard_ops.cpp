// The keyboard BIOS on a terminal. Implements the calls of
// platform/keyboard.h from the key queue (key_wait.h), in the user's order
// with the mouse's acts. Pretends: the BIOS's check costs nothing and
// changes nothing; here it takes the terminal over at the first call, sends
// what was drawn since the last check, and reads what the terminal sent
// (blocking, as the contract allows, when the check before found nothing).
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
