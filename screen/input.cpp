#include "screen/input.h"

#include "platform/mouse.h"
#include "screen/keyboard.h"
#include "screen/mouse.h"

InputEvent wait_input() {
    InputEvent event = {KEY_NONE, 0, 0};
    if (mouse_state.present) mouse_show_cursor();
    for (;;) {
        event.key = poll_key();
        if (event.key != KEY_NONE || poll_mouse(&event)) break;
    }
    if (mouse_state.present) mouse_hide_cursor();
    return event;
}
