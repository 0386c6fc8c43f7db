// The mouse driver (INT 33h) and the facts of the PC it reports in.
//
// The mouse's half of the input contract (order and waiting are in
// platform/keyboard.h):
//
// - Units. Where a press was is given in the driver's virtual pixels,
//   counted from 0 at the top-left of the screen, 8 by 8 to a cell in the
//   80x25 text modes: the cell of 0-based row r and column c is pixels
//   c * 8 to c * 8 + 7 across and r * 8 to r * 8 + 7 down. A host that
//   knows cells gives the cell's top-left pixel (mouse_cell_pixel); the
//   core turns pixels back into its own 1-based cells in one place
//   (screen/mouse.cpp). Notches count downwards positive.
// - One at a time in order. mouse_presses gives what comes next in the
//   user's order and nothing behind a key: a press (count 1) or notches
//   (wheel), or nothing (count 0, wheel 0) while a key is first or nothing
//   waits. A host that keeps a driver's counts instead (DOS) gives what the
//   driver counted since the last call.
// - Without a mouse. A host without one answers false to
//   mouse_driver_installed (or to mouse_reset), after which the core calls
//   nothing else here; the keys behind anything the mouse did come as ever.
// - Queries. mouse_driver_installed and mouse_wheel_api only look: they
//   change nothing on the host.
#pragma once
#include <stdint.h>

// In the 80x25 text modes the driver counts in virtual pixels, 8 by 8 to a cell.
enum : uint16_t { MOUSE_CELL_PIXELS = 8 };

// The top-left pixel of a 0-based row or column; a pixel's 0-based cell is
// the pixel / MOUSE_CELL_PIXELS.
inline constexpr uint16_t mouse_cell_pixel(uint16_t cell) {
    return static_cast<uint16_t>(cell * MOUSE_CELL_PIXELS);
}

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
