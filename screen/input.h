// What the user does, as the program waits for it: a key, or a press of
// the mouse's left button on a cell of the screen.
#pragma once
#include <stdint.h>

#include "platform/keyboard.h"

struct InputEvent {
    KeyCode key;     // KEY_NONE for a press
    uint8_t row;     // of a press, 1-based
    uint8_t column;  // of a press, 1-based
};

inline bool is_press(const InputEvent& event) { return event.key == KEY_NONE; }

// Blocks until a key or a press comes. The wheel comes as Up and Down keys.
// The mouse's cursor shows only while this waits, so that no write to
// video memory meets it.
InputEvent wait_input();
