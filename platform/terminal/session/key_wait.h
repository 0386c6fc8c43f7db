// Keystrokes from the terminal, decoded into a queue of PC key codes.
//
// The core waits for a key by asking again and again whether one is waiting
// (wait_input in screen/input.cpp is its only way of waiting). The first
// check after anything was drawn returns at once; a check right after one
// that found nothing, with nothing drawn in between, can only be the wait
// going on, so it blocks until there is something to act on: a key, the end
// of the Esc delay or of a paste that stopped short, or a signal. Waiting
// costs no wake-ups and no system calls.
//
// A paste reaches the program only while a field is being typed in; in the
// menus, the questions and the colour screen it is dropped whole.
//
// Where the terminal reports the mouse, its presses and wheel notches wait
// in the same queue, in the user's order with the keys as platform/
// keyboard.h has it, each on the page cell the terminal showed where it was
// made; one on no cell of the page is dropped at once. A check finds no key
// while such an act is first, at once and with nothing sent: the core takes
// it next, and what it draws then goes out with what follows, as after a key.
#pragma once
#include <stdint.h>

#include "platform/terminal/input/key_decoder.h"

namespace terminal {

// Flushes the display, then looks for input, as above.
bool input_key_waiting();
// Waits until a key is there and takes it.
uint16_t input_read_key();

// From now on the mouse's acts are queued, where the terminal reports them:
// the core has reset the driver, so it takes them (before, a report is
// dropped as one not asked for, and nothing can hold up the keys).
void input_listen_to_mouse();
// An act of the mouse, when it is the next thing in the queue: a press or a
// wheel notch (its mouse) on a 0-based page cell (its row and column), as
// the queue holds it. No system call.
bool input_take_mouse(StreamKey* act);

}  // namespace terminal
