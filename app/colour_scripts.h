// The pictures of the colour selection screen.
#pragma once
#include <stdint.h>

// Mock-ups of the file manager's MAIN and SHOWALL/GLOBAL screens, rows 1-10.
extern const uint8_t* const colour_mockup_script;
// The key help on rows 14-24.
extern const uint8_t* const colour_help_script;
