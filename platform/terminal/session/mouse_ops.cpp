// The mouse driver on a terminal that reports the mouse. Implements the
// calls of platform/mouse.h: its presses and wheel notches come from the
// key queue, in the user's order with the keys, on the page cell the
// terminal showed (key_wait.h). Pretends: there is no driver to look for or
// reset (installed and reset answer whether the terminal reports the mouse;
// the reports are taken from the first reset on, as a driver's are),
// the wheel API is there wherever the mouse is, and the cursor calls do
// nothing, as the terminal draws its own pointer and never over the page.
#include "platform/mouse.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/terminal/session/key_wait.h"
#include "platform/terminal/session/session.h"

// Only looks: the core asks after the screen is set up, which starts the session.
bool mouse_driver_installed() { return terminal::session_mouse_reporting(); }

bool mouse_reset() {
    if (!terminal::session_mouse_reporting()) return false;
    terminal::input_listen_to_mouse();
    return true;
}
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
        presses.x = mouse_cell_pixel(act.column);
        presses.y = mouse_cell_pixel(act.row);
    } else {
        presses.wheel = act.mouse == MOUSE_WHEEL_DOWN ? 1 : -1;
    }
    return presses;
}
