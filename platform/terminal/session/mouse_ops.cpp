// The mouse driver on a terminal that reports the mouse: its presses and
// wheel notches come from the key queue, in order with the keys, and the
// terminal draws its own pointer.
#include "platform/mouse.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/terminal/session/key_wait.h"
#include "platform/terminal/session/session.h"

bool mouse_driver_installed() {
    terminal::session_start();
    return terminal::session_mouse_reporting();
}

bool mouse_reset() { return terminal::session_mouse_reporting(); }
bool mouse_wheel_api() { return terminal::session_mouse_reporting(); }
void mouse_show_cursor() {}
void mouse_hide_cursor() {}

// A press on a page cell, as a driver reports it: the cell's top-left pixel.
MousePresses mouse_presses(uint16_t button) {
    MousePresses presses = {0, 0, 0, 0};
    StreamKey act;
    if (button != MOUSE_BUTTON_LEFT || !terminal::input_take_mouse(&act)) return presses;
    if (act.mouse == MOUSE_PRESS) {
        presses.count = 1;
        presses.x = static_cast<uint16_t>((act.column - 1) * MOUSE_CELL_PIXELS);
        presses.y = static_cast<uint16_t>((act.row - 1) * MOUSE_CELL_PIXELS);
    } else {
        presses.wheel = act.mouse == MOUSE_WHEEL_DOWN ? 1 : -1;
    }
    return presses;
}
