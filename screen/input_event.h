// One thing the user did: a key, or a press of the mouse's left button on a
// cell of the screen.
#pragma once
#include <stdint.h>

#include "platform/keyboard.h"

struct InputEvent {
    KeyCode key;     // KEY_NONE for a press
    uint8_t row;     // of a press, 1-based
    uint8_t column;  // of a press, 1-based
};

inline bool is_press(const InputEvent& event) { return event.key == KEY_NONE; }
