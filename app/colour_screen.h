// The colour selection screen: F1-F8 step the attribute roles on mock-ups.
#pragma once
#include <stdint.h>

#include "app/config_record.h"

// The table entries the screen borrows, as they were on entry.
extern uint8_t saved_attributes[ATTRIBUTE_SET_SIZE];
// Set while the screen has the table on loan, so a run stopped from outside
// can tell whether the table should already be back.
extern bool colour_screen_open;

void colour_selection();
