// What the user did in the page, in order: keys (as PC key codes), keys of a
// paste, presses of the left button on a cell, and wheel notches. The page
// pushes; the keyboard and mouse operations take.
#pragma once
#include <stdint.h>

namespace web {

enum InputKind : uint8_t { INPUT_KEY, INPUT_PASTED, INPUT_PRESS, INPUT_WHEEL };

struct Input {
    InputKind kind;
    int8_t notches;       // INPUT_WHEEL: downwards positive
    uint16_t key;         // INPUT_KEY, INPUT_PASTED
    uint8_t row, column;  // INPUT_PRESS: 1-based
};

// False when the queue is full: the newest input is dropped, as a PC's
// keyboard buffer drops keys typed faster than the program takes them.
bool queue_push(Input input);
// The oldest input, or null.
const Input* queue_front();
void queue_pop();

}  // namespace web
