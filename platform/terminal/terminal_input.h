// Keystrokes from the terminal, decoded into a queue of PC key codes.
#pragma once
#include <stdint.h>

namespace terminal {

// Flushes the display, then looks for input. A check right after drawing
// does not wait; repeated checks with nothing in between wait in poll for
// a short while, so a polling loop costs no CPU.
bool input_key_waiting();
// Waits until a key is there and takes it.
uint16_t input_read_key();

}  // namespace terminal
