// The mouse driver (INT 33h) and the facts of the PC it reports in.
#pragma once
#include <stdint.h>

// In the 80x25 text modes the driver counts in virtual pixels, 8 by 8 to a cell.
enum : uint16_t { MOUSE_CELL_PIXELS = 8 };

enum : uint16_t { MOUSE_BUTTON_LEFT = 0 };

// 00h answers AX FFFFh when a driver is there.
enum : uint16_t { MOUSE_DRIVER_ANSWER = 0xFFFF };

// The wheel API (11h answers AX 574Dh, "WM", and sets bit 0 of CX when the
// mouse has a wheel): AH of 05h counts the wheel's notches since the last
// call, downwards positive.
enum : uint16_t { MOUSE_WHEEL_API_ANSWER = 0x574D, MOUSE_WHEEL_PRESENT = 0x0001 };

struct MousePresses {
    uint16_t count;  // presses of the button since the last call
    uint16_t x, y;   // where the last of them was, in virtual pixels
    int8_t wheel;    // notches since the last call, where the wheel API is on
};

// Whether INT 33h leads to a driver: its vector is set and does not point at
// an IRET, as it may on DOS 2 machines without one. Calls nothing.
bool mouse_driver_installed();
// 00h: resets the driver, its cursor hidden; true when a driver answered.
bool mouse_reset();
// 11h: whether the driver has the wheel API and the mouse a wheel.
bool mouse_wheel_api();
// 01h and 02h: the driver's text cursor, drawn into video memory while shown.
void mouse_show_cursor();
void mouse_hide_cursor();
// 05h: presses of a button since the last call; the wheel's count is taken too.
MousePresses mouse_presses(uint16_t button);
