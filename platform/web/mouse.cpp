// The mouse driver in the page: presses and wheel notches come from the
// input queue, in order with the keys. Pretends: the page draws its own
// pointer, so the driver's cursor is only counted, never drawn.
#include "platform/mouse.h"

#include "platform/web/input_queue.h"
#include "platform/web/mouse_state.h"
#include "platform/web/page.h"

namespace {

// What the page says answers for the mouse: a driver (the usual), none, or
// one whose reset finds no mouse.
enum : uint32_t { PAGE_MOUSE = 0, PAGE_NO_MOUSE = 1, PAGE_MOUSE_NOT_FOUND = 2 };
uint32_t kind = PAGE_MOUSE;
bool answered = false;
uint16_t last_x = 0, last_y = 0;

}  // namespace

bool web::mouse_listening() { return kind == PAGE_MOUSE && answered; }

bool mouse_driver_installed() { return kind != PAGE_NO_MOUSE; }

bool mouse_reset() {
    answered = kind == PAGE_MOUSE;
    return answered;
}

bool mouse_wheel_api() { return answered; }
void mouse_show_cursor() {}
void mouse_hide_cursor() {}

// A press is reported at its cell's top-left virtual pixel.
MousePresses mouse_presses(uint16_t button) {
    MousePresses presses = {0, last_x, last_y, 0};
    const web::Input* next = web::queue_front();
    if (!web::mouse_listening() || next == nullptr) return presses;
    if (next->kind == web::INPUT_PRESS && button == MOUSE_BUTTON_LEFT) {
        last_x = static_cast<uint16_t>((next->column - 1) * MOUSE_CELL_PIXELS);
        last_y = static_cast<uint16_t>((next->row - 1) * MOUSE_CELL_PIXELS);
        presses = {1, last_x, last_y, 0};
        web::queue_pop();
    } else if (next->kind == web::INPUT_WHEEL) {
        presses.wheel = next->notches;
        web::queue_pop();
    }
    return presses;
}

extern "C" PELKO_PAGE_EXPORT(mouse_start) void mouse_start(uint32_t page_kind) { kind = page_kind; }
