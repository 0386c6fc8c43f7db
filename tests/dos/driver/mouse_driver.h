// The mouse driver DOSRUN gives the program (INT 33h): presses and wheel
// notches from the script's mouse words, and a text cursor drawn into video
// memory as a driver draws it.
#pragma once
#include <stdint.h>

#include "run_state.h"

// kind: MOUSE_SCRIPTED or MOUSE_REFUSING; the run's counts go to state.
void mouse_driver_start(uint8_t kind, RunState* state);
// After the program: a cursor still shown (a run cut short while it waited)
// takes its cell back, as the next reset would.
void mouse_driver_end();
