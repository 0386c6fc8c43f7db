// What the user does, as the program waits for it: a key, or a press of
// the mouse's left button on a cell of the screen.
#pragma once
#include <stdint.h>

#include "screen/input_event.h"

// Blocks until a key or a press comes. The wheel comes as Up and Down keys.
// The mouse's cursor shows only while this waits, so that no write to
// video memory meets it.
InputEvent wait_input();
// Blocks until a key comes; 0 is never delivered, and mouse presses are
// dropped: for where a press means nothing.
KeyCode wait_key();
