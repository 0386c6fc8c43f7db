// Byte-coded screen pictures, frames and blanking.
#pragma once
#include <stdint.h>

enum : uint8_t {
    OP_END = 0x00,
    OP_TEXT = 0x01,
    OP_CHAR = 0x02,
    OP_BOX = 0x03,
    OP_DIVIDER = 0x04,
    OP_RUN_ADVANCE = 0x05,
    OP_ATTRIBUTE = 0x20,  // + index 0..31
    OP_MOVE = 0x40,       // + row, then column byte
    OP_RUN = 0x80,        // + count 0..127, then character byte
};

enum : uint8_t { FRAME_SINGLE = 1, FRAME_DOUBLE = 2, FRAME_BLOCK = 3, FRAME_BLANK = 4 };

// top-left, top-right, bottom-left, bottom-right, top, bottom, left, right, left tee, right tee
struct FrameSet {
    uint8_t top_left, top_right, bottom_left, bottom_right;
    uint8_t top, bottom, left, right;
    uint8_t left_tee, right_tee;
};
static_assert(sizeof(FrameSet) == 10);

extern const FrameSet frame_sets[4];  // frame set n is frame_sets[n - 1]

struct ScriptResult {
    bool ok;              // reached OP_END
    const uint8_t* next;  // just past the last byte consumed
};

ScriptResult run_script(const uint8_t* script);
void draw_box(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t frame_set,
              uint8_t frame_attribute, uint8_t fill_attribute, uint8_t fill_char);
void draw_divider(uint8_t left, uint8_t row, uint8_t right, uint8_t frame_set, uint8_t use_top_edge);
void clear_screen();
void blank_screen();
void clear_to_end_of_row();
void put_blanks(uint16_t count);

extern const uint8_t status_line_script[];
extern const uint8_t banner_script[];
