// The mouse reports of xterm's button modes, read from the bytes a
// terminal sends: 1006's decimal form and 1000's own three bytes. Reports
// come from outside: anything malformed tells nothing.
#pragma once
#include <stddef.h>
#include <stdint.h>

// What a report tells that the program takes: a press of the left button,
// or a notch of the wheel. Releases, motion and the other buttons tell
// nothing.
enum MouseAct : uint8_t { MOUSE_NONE, MOUSE_PRESS, MOUSE_WHEEL_UP, MOUSE_WHEEL_DOWN };

struct MouseReport {
    uint8_t act;
    uint16_t row, column;  // 1-based on the terminal, at most FFFFh
};

// The bytes between ESC [ < and the final byte (M a press, m a release):
// three decimal numbers, none empty, apart by ';', and nothing else.
MouseReport sgr_mouse_report(const uint8_t* numbers, size_t count, bool release);
// The three bytes after ESC [ M, each a number + 32.
MouseReport old_mouse_report(const uint8_t* three);
