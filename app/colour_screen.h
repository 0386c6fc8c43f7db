// The colour selection screen: F1-F8 step the attribute roles on mock-ups.
#pragma once
#include <stdint.h>

#include "app/config_record.h"

// The table entries the screen borrows, as they were on entry.
extern uint8_t saved_attributes[ATTRIBUTE_SET_SIZE];

void colour_selection();
