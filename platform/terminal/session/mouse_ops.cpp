// The mouse driver on a terminal.
#include "platform/mouse.h"

bool mouse_driver_installed() { return false; }
bool mouse_reset() { return false; }
bool mouse_wheel_api() { return false; }
void mouse_show_cursor() {}
void mouse_hide_cursor() {}
MousePresses mouse_presses(uint16_t) { return MousePresses{0, 0, 0, 0}; }
