// The mouse driver for tests, INT 33h from the script. Implements platform/
// mouse.h as a whole: the next press or notches, in order with the keys
// (keyboard.cpp), in virtual pixels as pushed, nothing while a key is first;
// no driver, one whose reset finds no mouse, or one without the wheel API,
// as a test installs. Its cursor is kept as a driver keeps it, shown only
// when as many shows as hides have come after the reset's hide. Pretends:
// INT 33h is a function call, and the cursor draws nothing into the buffer
// (tests count the stores made while it is shown).
#include <string>
#include <vector>

#include "platform/memory/host_parts.h"
#include "platform/memory/memory_host.h"
#include "platform/mouse.h"

namespace {
MemoryMouseDriver driver = MEMORY_MOUSE_NONE;
bool wheel_api = true;
bool answered = false;  // a reset found the mouse
int cursor_level = -1;  // shown at 0
uint16_t last_x = 0, last_y = 0;
std::vector<std::string> calls;
}  // namespace

void memory_mouse_reset() {
    driver = MEMORY_MOUSE_NONE;
    wheel_api = true;
    answered = false;
    cursor_level = -1;
    last_x = last_y = 0;
    calls.clear();
}

void memory_mouse_install(MemoryMouseDriver kind, bool with_wheel) {
    driver = kind;
    wheel_api = with_wheel;
}

const std::vector<std::string>& memory_mouse_log() { return calls; }
bool memory_mouse_cursor_shown() { return cursor_level == 0; }
bool memory_mouse_listening() { return driver == MEMORY_MOUSE_DRIVER && answered; }

bool mouse_driver_installed() {
    calls.push_back("installed");
    return driver != MEMORY_MOUSE_NONE;
}

bool mouse_reset() {
    calls.push_back("reset");
    cursor_level = -1;
    answered = driver == MEMORY_MOUSE_DRIVER;
    return answered;
}

bool mouse_wheel_api() {
    calls.push_back("wheel_api");
    return answered && wheel_api;
}

void mouse_show_cursor() {
    calls.push_back("show");
    if (cursor_level < 0) ++cursor_level;
}

void mouse_hide_cursor() {
    calls.push_back("hide");
    --cursor_level;
}

MousePresses mouse_presses(uint16_t button) {
    calls.push_back("presses(" + std::to_string(button) + ")");
    MousePresses presses = {0, last_x, last_y, 0};
    const MemoryInput* next = memory_next_input();
    if (!memory_mouse_listening() || next == nullptr) return presses;
    if (next->kind == MemoryInput::PRESS && button == MOUSE_BUTTON_LEFT) {
        presses = {1, next->x, next->y, 0};
        last_x = next->x;
        last_y = next->y;
        memory_take_input();
    } else if (next->kind == MemoryInput::WHEEL) {
        if (wheel_api) presses.wheel = next->notches;  // a driver without the API counts no wheel
        memory_take_input();
    }
    return presses;
}
