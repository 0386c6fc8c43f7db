#include "screen/script.h"

#include "screen/output.h"
#include "screen/video_state.h"

namespace {

// Writes the run, then moves on by its length in reading order: a column past
// 80 carries onto the next row through set_position.
void run_advance(uint8_t count, uint8_t character) {
    Position at = get_position();
    put_char_run(character, count);
    set_position(at.row, static_cast<uint8_t>(at.column + count));
}

}  // namespace

ScriptResult run_script(const uint8_t* script) {
    const uint8_t* p = script;
    for (;;) {
        uint8_t op = *p++;
        if (op == OP_END) return ScriptResult{true, p};
        if (op < OP_ATTRIBUTE) {
            switch (op) {
                case OP_TEXT:
                    p = put_string(p);
                    break;
                case OP_CHAR:
                    put_char(p[0]);
                    p += 1;
                    break;
                case OP_BOX:  // left, top, right, bottom, frame attr, fill attr, fill char, set
                    draw_box(p[0], p[1], p[2], p[3], p[7], p[4], p[5], p[6]);
                    p += 8;
                    break;
                case OP_DIVIDER:
                    // left, row, right, edge, set: a non-zero edge byte picks the
                    // set's top edge, zero its bottom edge (as the menus use them).
                    draw_divider(p[0], p[1], p[2], p[4], p[3]);
                    p += 5;
                    break;
                case OP_RUN_ADVANCE:
                    run_advance(p[0], p[1]);
                    p += 2;
                    break;
                default:
                    return ScriptResult{false, p};
            }
        } else if (op & OP_RUN) {
            put_char_run(p[0], static_cast<uint16_t>(op - OP_RUN));
            p += 1;
        } else if (op & OP_MOVE) {
            set_position(static_cast<uint8_t>(op - OP_MOVE), p[0]);
            p += 1;
        } else {
            select_attribute(static_cast<uint8_t>(op - OP_ATTRIBUTE));
        }
    }
}
