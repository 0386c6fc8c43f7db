/*
 * Turns the mouse driver's reports into input events, one for each successful poll. mouse_init
 * must find a driver first; until then polling reports nothing. Wheel notches are kept in the
 * shared mouse_state and handed out as arrow keys, and the driver is not asked again until they
 * are used up.
 */
#include "screen/mouse.h"

#include "platform/mouse.h"
#include "platform/video.h"
#include "screen/video_state.h"

MouseState mouse_state;

void mouse_init() {
    mouse_state = MouseState{};
    if (!mouse_driver_installed() || !mouse_reset()) return;
    mouse_state.present = FLAG_ON;
    if (mouse_wheel_api()) mouse_state.wheel = FLAG_ON;
}

void mouse_end() {
    if (mouse_state.present) mouse_reset();
}

bool poll_mouse(InputEvent* event) {
    if (!mouse_state.present) return false;
    if (mouse_state.wheel_steps == 0) {
        const MousePresses presses = mouse_presses(MOUSE_BUTTON_LEFT);
        if (mouse_state.wheel) mouse_state.wheel_steps = presses.wheel;
        // The driver's 0-based pixels become the core's 1-based cells here, and only here.
        const uint16_t row = presses.y / MOUSE_CELL_PIXELS, column = presses.x / MOUSE_CELL_PIXELS;
        // A driver set up for another screen may report past this one.
        if (presses.count != 0 && row < SCREEN_ROWS && column < SCREEN_COLUMNS) {
            *event = InputEvent{KEY_NONE, static_cast<uint8_t>(row + 1), static_cast<uint8_t>(column + 1)};
            return true;
        }
    }
    if (mouse_state.wheel_steps == 0) return false;
    // Positive steps are Down: 3 gives three Down keys over three polls, each bringing the count
    // one nearer zero.
    const bool down = mouse_state.wheel_steps > 0;
    mouse_state.wheel_steps = static_cast<int8_t>(mouse_state.wheel_steps + (down ? -1 : 1));
    *event = InputEvent{down ? KeyCode{KEY_DOWN} : KeyCode{KEY_UP}, 0, 0};
    return true;
}
