#include "screen/input.h"

#include "platform/mouse.h"
#include "screen/keyboard.h"
#include "screen/mouse.h"

InputEvent wait_input() {
    InputEvent event = {KEY_NONE, 0, 0};
    if (mouse_state.present) mouse_show_cursor();
    for (;;) {
        // Notches of the wheel already counted come before any key after them.
        if (mouse_state.wheel_steps == 0) {
            event.key = poll_key();
            if (event.key != KEY_NONE) break;
        }
        if (poll_mouse(&event)) break;
    }
    if (mouse_state.present) mouse_hide_cursor();
    return event;
}

// Where a press means nothing: it is taken and dropped.
KeyCode wait_key() {
    InputEvent event;
    do {
        event = wait_input();
    } while (is_press(event));
    return event.key;
}
