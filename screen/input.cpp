#include "screen/input.h"

#include "platform/mouse.h"
#include "screen/keyboard.h"
#include "screen/mouse.h"

InputEvent wait_input() {
    InputEvent event = {KEY_NONE, 0, 0};
    if (mouse_state.present) mouse_show_cursor();
    for (;;) {
        // The keys first, the mouse whenever no key waits: the hosts keep the
        // user's order that way (platform/keyboard.h). Notches of the wheel
        // already taken are the oldest of all, so they come before any key.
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
