// The keyboard BIOS and the mouse driver on the Windows console: its key
// and mouse events, read from the console's input handle into one queue in
// the order the user made them, keys as PC key codes (console_keys). The
// driver's pointer is the console's own, so showing and hiding it pretend.
//
// The core waits by asking again and again whether a key is waiting. The
// first check after anything was drawn returns at once; a check right after
// one that found nothing, with nothing drawn in between, can only be the
// wait going on, so it blocks on the input handle: no polling, no timer.
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "platform/windows/console.h"
#include "platform/windows/console_keys.h"

namespace {

static_assert(VKEY_UP == VK_UP && VKEY_F1 == VK_F1 && VKEY_F12 == VK_F12 && VKEY_PRIOR == VK_PRIOR &&
              VKEY_ESCAPE == VK_ESCAPE && VKEY_BACK == VK_BACK);
static_assert(CONSOLE_RIGHT_ALT == RIGHT_ALT_PRESSED && CONSOLE_LEFT_ALT == LEFT_ALT_PRESSED &&
              CONSOLE_RIGHT_CTRL == RIGHT_CTRL_PRESSED && CONSOLE_LEFT_CTRL == LEFT_CTRL_PRESSED &&
              CONSOLE_SHIFT == SHIFT_PRESSED);

struct Act {
    enum Kind : uint8_t { KEY, PRESS, WHEEL } kind;
    uint16_t key;
    uint16_t column, row;  // 0-based cell of a press
    int8_t notches;        // downwards positive
};

enum : unsigned { QUEUE_SIZE = 256 };
Act queue[QUEUE_SIZE];
unsigned head = 0, count = 0;
bool left_down = false;
bool found_nothing = false;  // the latest check found no key, and nothing was drawn since

void push(const Act& act) {
    if (count == QUEUE_SIZE) return;  // a flood of input: the newest goes
    queue[(head + count) % QUEUE_SIZE] = act;
    ++count;
}

void pop() {
    head = (head + 1) % QUEUE_SIZE;
    --count;
}

void take_key_event(const KEY_EVENT_RECORD& event) {
    if (!event.bKeyDown) return;
    const ConsoleKeyEvent key = {event.wVirtualKeyCode, static_cast<char16_t>(event.uChar.UnicodeChar),
                                 event.dwControlKeyState};
    const uint16_t code = console_key_code(key);
    if (code == 0) return;
    for (WORD i = 0; i < (event.wRepeatCount == 0 ? 1 : event.wRepeatCount); ++i)
        push(Act{Act::KEY, code, 0, 0, 0});
}

void take_mouse_event(const MOUSE_EVENT_RECORD& event) {
    if (!console::mouse_on()) return;
    const uint16_t column = static_cast<uint16_t>(event.dwMousePosition.X);
    const uint16_t row = static_cast<uint16_t>(event.dwMousePosition.Y);
    const bool on_page = column < SCREEN_COLUMNS && row < SCREEN_ROWS;
    if (event.dwEventFlags == MOUSE_WHEELED) {
        // The high word: positive is a turn away from the user, the wheel up.
        const short delta = static_cast<short>(HIWORD(event.dwButtonState));
        if (delta != 0) push(Act{Act::WHEEL, 0, 0, 0, static_cast<int8_t>(delta > 0 ? -1 : 1)});
        return;
    }
    if (event.dwEventFlags != 0 && event.dwEventFlags != DOUBLE_CLICK) return;
    const bool down = (event.dwButtonState & FROM_LEFT_1ST_BUTTON_PRESSED) != 0;
    if (down && !left_down && on_page) push(Act{Act::PRESS, 0, column, row, 0});
    left_down = down;
}

// Whatever the console holds now; blocking first when asked to.
void read_events(bool block) {
    const HANDLE input = console::input_handle();
    DWORD waiting = 0;
    if (!block && !GetNumberOfConsoleInputEvents(input, &waiting)) console::end_of_input();
    if (!block && waiting == 0) return;
    INPUT_RECORD records[64];
    DWORD read = 0;
    if (!ReadConsoleInputW(input, records, 64, &read)) console::end_of_input();
    for (DWORD i = 0; i < read; ++i) {
        if (records[i].EventType == KEY_EVENT) take_key_event(records[i].Event.KeyEvent);
        if (records[i].EventType == MOUSE_EVENT) take_mouse_event(records[i].Event.MouseEvent);
        // The buffer resized with its window (as Windows Terminal does): the
        // view and its notice for the new size, now, not at the next key.
        if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) console::flush();
    }
}

bool key_first() { return count > 0 && queue[head].kind == Act::KEY; }

}  // namespace

bool bios_key_waiting() {
    console::start();
    if (console::flush()) found_nothing = false;
    if (count == 0) read_events(false);
    // ReadConsoleInput waits on the handle itself until an event comes.
    while (count == 0 && found_nothing) read_events(true);
    found_nothing = count == 0;
    return key_first();
}

KeyCode bios_read_key() {
    console::start();
    console::flush();
    while (!key_first()) {
        if (count > 0) pop();  // a mouse act nobody asked for
        read_events(true);
    }
    const uint16_t key = queue[head].key;
    pop();
    found_nothing = false;
    console::notice_done();  // it was there until the first key
    return key;
}

bool mouse_driver_installed() { return console::mouse_on(); }
bool mouse_reset() { return console::mouse_on(); }
bool mouse_wheel_api() { return console::mouse_on(); }
void mouse_show_cursor() {}
void mouse_hide_cursor() {}

// A press on a page cell, as a driver reports it: the cell's top-left pixel.
MousePresses mouse_presses(uint16_t button) {
    MousePresses presses = {0, 0, 0, 0};
    if (button != MOUSE_BUTTON_LEFT || count == 0 || queue[head].kind == Act::KEY) return presses;
    const Act act = queue[head];
    pop();
    found_nothing = false;
    if (act.kind == Act::PRESS) {
        presses.count = 1;
        presses.x = static_cast<uint16_t>(act.column * MOUSE_CELL_PIXELS);
        presses.y = static_cast<uint16_t>(act.row * MOUSE_CELL_PIXELS);
    } else {
        presses.wheel = act.notches;
    }
    return presses;
}
