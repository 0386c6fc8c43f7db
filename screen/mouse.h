// The mouse, where a driver is installed: presses of its left button, and
// its wheel. Without a driver nothing here calls the platform after the
// check at start.
#pragma once
#include <stdint.h>

#include "screen/input_event.h"

struct MouseState {
    uint8_t present;     // FLAG_ON: a driver answered its reset
    uint8_t wheel;       // FLAG_ON: it counts the wheel too
    int8_t wheel_steps;  // notches not yet given as keys, downwards positive
};

extern MouseState mouse_state;

// Looks for a driver and resets it. After screen_init, so that the driver
// takes the text mode the program runs in.
void mouse_init();
// Resets the driver again, for whatever runs after the program.
void mouse_end();
// A press or a wheel step, if one came; nothing without a driver.
bool poll_mouse(InputEvent* event);
