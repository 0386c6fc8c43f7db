#include "mouse_driver.h"

#include "far_memory.h"
#include "hook.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "tests/support/mouse_words.h"

IntRegs mouse_regs;
uint8_t mouse_listening;

namespace {

// A driver's default text cursor: the cell's colours inverted (screen mask
// FFFFh, cursor mask 7700h), and the cell as it was put back on a hide. A
// write into the cell while the cursor shows is undone by that.
enum : uint16_t { CURSOR_MASK = 0x7700, SCREEN_MIDDLE_X = 320, SCREEN_MIDDLE_Y = 100 };
enum : uint16_t { BIOS_DATA = 0x0040, BIOS_VIDEO_MODE = 0x0049 };

struct Driver {
    uint8_t kind;
    int8_t level;  // the cursor shows at 0
    uint16_t x, y;
    uint16_t press_x, press_y;
    bool drawn;
    uint16_t drawn_segment, drawn_offset, saved_cell;
};
Driver driver;
RunState* report = nullptr;

uint16_t screen_segment() {
    uint8_t mode;
    far_copy(our_segment(), near_offset(&mode), BIOS_DATA, BIOS_VIDEO_MODE, 1);
    return mode == MODE_MONO ? SEGMENT_MONO : SEGMENT_COLOUR;
}

void draw() {
    driver.drawn_segment = screen_segment();
    driver.drawn_offset =
        static_cast<uint16_t>(((driver.y / MOUSE_CELL_PIXELS) * SCREEN_COLUMNS + driver.x / MOUSE_CELL_PIXELS) * 2);
    far_copy(our_segment(), near_offset(&driver.saved_cell), driver.drawn_segment, driver.drawn_offset, 2);
    const uint16_t cursor = driver.saved_cell ^ CURSOR_MASK;
    far_copy(driver.drawn_segment, driver.drawn_offset, our_segment(), near_offset(&cursor), 2);
    driver.drawn = true;
}

void undraw() {
    if (!driver.drawn) return;
    far_copy(driver.drawn_segment, driver.drawn_offset, our_segment(), near_offset(&driver.saved_cell), 2);
    driver.drawn = false;
}

bool next_word(uint16_t* word) {
    if (hook_keys_left == 0) return false;
    far_copy(our_segment(), near_offset(word), hook_next[1], hook_next[0], 2);
    return true;
}

// As take_key does for the keys: the offset stays below 16.
void take_word() {
    hook_next[0] = static_cast<uint16_t>(hook_next[0] + 2);
    if (hook_next[0] >= 16) {
        hook_next[0] = 0;
        ++hook_next[1];
    }
    --hook_keys_left;
    ++hook_keys_taken;
}

void reset() {
    undraw();
    ++report->mouse_resets;
    driver.level = -1;
    driver.x = SCREEN_MIDDLE_X;
    driver.y = SCREEN_MIDDLE_Y;
    if (driver.kind == MOUSE_REFUSING) {
        mouse_regs.ax = 0;
        return;
    }
    mouse_regs.ax = MOUSE_DRIVER_ANSWER;
    mouse_regs.bx = 2;  // buttons
    mouse_listening = 1;
}

void show() {
    if (driver.level == 0) ++report->mouse_unbalanced;
    if (driver.level < 0 && ++driver.level == 0) draw();
}

void hide() {
    if (driver.level < 0) ++report->mouse_unbalanced;
    if (driver.level-- == 0) undraw();
}

// 05h: a press of the left button when the script's next word is one; the
// wheel's notches in AH when it is a wheel word.
void presses() {
    const uint16_t button = mouse_regs.bx;
    uint16_t word = 0, count = 0;
    int8_t notches = 0;
    if (mouse_listening && next_word(&word) && script_mouse(word)) {
        if (script_press(word) && button == MOUSE_BUTTON_LEFT) {
            driver.press_x = script_press_x(script_press_column(word));
            driver.press_y = script_press_y(script_press_row(word));
            count = 1;
            ++report->mouse_presses_taken;
            take_word();
            // The pointer went there: its cursor with it.
            const bool shown = driver.drawn;
            undraw();
            driver.x = driver.press_x;
            driver.y = driver.press_y;
            if (shown) draw();
        } else if (!script_press(word)) {
            notches = script_notches(word);
            take_word();
        }
    }
    mouse_regs.ax = static_cast<uint16_t>(static_cast<uint8_t>(notches) << 8);
    mouse_regs.bx = count;
    mouse_regs.cx = driver.press_x;
    mouse_regs.dx = driver.press_y;
}

}  // namespace

void mouse_driver_start(uint8_t kind, RunState* state) {
    driver = Driver{};
    driver.kind = kind;
    driver.level = -1;
    mouse_listening = 0;
    report = state;
}

void mouse_driver_end() {
    undraw();
    report->mouse_level = driver.level;
}

extern "C" void mouse_service() {
    const uint16_t function = mouse_regs.ax;
    ++report->mouse_calls;
    report->mouse_ended_reset = function == 0x0000;
    switch (function) {
        case 0x0000:
            reset();
            break;
        case 0x0001:
            show();
            break;
        case 0x0002:
            hide();
            break;
        case 0x0003:  // buttons up, the pointer, no wheel counted here
            mouse_regs.bx = 0;
            mouse_regs.cx = driver.x;
            mouse_regs.dx = driver.y;
            break;
        case 0x0005:
            presses();
            break;
        case 0x0011:
            mouse_regs.ax = MOUSE_WHEEL_API_ANSWER;
            mouse_regs.bx = 0;
            mouse_regs.cx = MOUSE_WHEEL_PRESENT;
            break;
        default:
            break;
    }
}
