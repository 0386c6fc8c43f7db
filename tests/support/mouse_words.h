// The mouse's part of a test's script of keys: words no key code can be (no
// scan code reaches EFh), for a press of the left button on a cell or
// notches of the wheel. DOSRUN's KEYS.BIN holds the same words, and the
// memory host takes them through push_script (fresh_run.h).
#pragma once
#include <stdint.h>

#include "platform/mouse.h"
#include "tests/support/mouse_word_marks.h"

enum : uint16_t {
    SCRIPT_MOUSE_FIRST = SCRIPT_MOUSE_WORDS,
    SCRIPT_WHEEL = 0xEF00,        // + the notches as a signed byte, downwards positive
    SCRIPT_PRESS = 0xF000,        // + (row - 1) << 7 + column - 1: the left button on a cell
};

inline constexpr bool script_mouse(uint16_t word) { return word >= SCRIPT_MOUSE_FIRST; }
inline constexpr bool script_press(uint16_t word) { return word >= SCRIPT_PRESS; }
inline constexpr uint16_t script_press_at(uint8_t row, uint8_t column) {
    return static_cast<uint16_t>(SCRIPT_PRESS | (row - 1) << 7 | (column - 1));
}
inline constexpr uint16_t script_wheel(int8_t notches) {
    return static_cast<uint16_t>(SCRIPT_WHEEL | static_cast<uint8_t>(notches));
}
inline constexpr uint8_t script_press_row(uint16_t word) { return static_cast<uint8_t>(((word >> 7) & 0x1F) + 1); }
inline constexpr uint8_t script_press_column(uint16_t word) { return static_cast<uint8_t>((word & 0x7F) + 1); }
inline constexpr int8_t script_notches(uint16_t word) { return static_cast<int8_t>(word & 0xFF); }

// The virtual pixel a press is reported at: another point of the cell for
// each row and column, so that only a division by the cell's size finds the
// cell again.
inline constexpr uint16_t script_press_x(uint8_t column) {
    return static_cast<uint16_t>((column - 1) * MOUSE_CELL_PIXELS + column % MOUSE_CELL_PIXELS);
}
inline constexpr uint16_t script_press_y(uint8_t row) {
    return static_cast<uint16_t>((row - 1) * MOUSE_CELL_PIXELS + (row * 3) % MOUSE_CELL_PIXELS);
}

// As the tests write them, among keys.
inline constexpr uint16_t press_at(uint8_t row, uint8_t column) { return script_press_at(row, column); }
inline constexpr uint16_t wheel(int8_t notches) { return script_wheel(notches); }
