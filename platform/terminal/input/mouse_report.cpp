#include "platform/terminal/input/mouse_report.h"

namespace {

enum : unsigned { NUMBER_CAP = 100000, OLD_FORM_OFFSET = 32 };

uint16_t at_most_16_bits(unsigned value) { return static_cast<uint16_t>(value > 0xFFFF ? 0xFFFF : value); }

// A button code as xterm sends it: the button in bits 0-1 (3 a release in
// the old form), 32 motion, 64 the wheel (0 up, 1 down), 128 the buttons
// past the wheel's; Shift 4, Meta 8 and Ctrl 16 change nothing. No code of
// xterm's is past 255.
MouseReport report_of(unsigned button, unsigned column, unsigned row) {
    MouseReport r = {MOUSE_NONE, 0, 0};
    if (column == 0 || row == 0 || button > 255 || (button & (32 | 128)) != 0) return r;
    const unsigned which = button & 3;
    if (button & 64)
        r.act = which == 0 ? MOUSE_WHEEL_UP : which == 1 ? MOUSE_WHEEL_DOWN : MOUSE_NONE;
    else
        r.act = which == 0 ? MOUSE_PRESS : MOUSE_NONE;
    if (r.act == MOUSE_NONE) return r;
    r.row = at_most_16_bits(row);
    r.column = at_most_16_bits(column);
    return r;
}

}  // namespace

MouseReport sgr_mouse_report(const uint8_t* numbers, size_t count, bool release) {
    const MouseReport none = {MOUSE_NONE, 0, 0};
    unsigned value[3] = {0, 0, 0};
    size_t field = 0, digits = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = numbers[i];
        if (b >= '0' && b <= '9') {
            unsigned& v = value[field];
            v = v > NUMBER_CAP ? v : v * 10 + (b - '0');
            ++digits;
        } else if (b == ';' && digits > 0 && field < 2) {
            ++field;
            digits = 0;
        } else {
            return none;  // a sign, a sub-parameter, a fourth number, a number left out
        }
    }
    if (field != 2 || digits == 0 || release) return none;
    return report_of(value[0], value[1], value[2]);
}

MouseReport old_mouse_report(const uint8_t* three) {
    if (three[0] < OLD_FORM_OFFSET || three[1] < OLD_FORM_OFFSET || three[2] < OLD_FORM_OFFSET)
        return MouseReport{MOUSE_NONE, 0, 0};
    return report_of(three[0] - OLD_FORM_OFFSET, three[1] - OLD_FORM_OFFSET, three[2] - OLD_FORM_OFFSET);
}
