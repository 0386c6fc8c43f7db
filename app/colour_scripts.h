// The pictures of the colour selection screen.
#pragma once
#include <stdint.h>

// Mock-ups of the file manager's MAIN and SHOWALL/GLOBAL screens, rows 1-10.
extern const uint8_t* const colour_mockup_script;
// The key help on rows 14-24.
extern const uint8_t* const colour_help_script;
// The scan code of the key whose name the help text shows on a 1-based
// cell ("F1" to "F8", "ENTER", "ESC"), or 0 for any other cell.
uint8_t colour_help_key(uint8_t row, uint8_t column);
