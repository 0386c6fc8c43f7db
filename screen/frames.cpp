#include "screen/output.h"
#include "screen/script.h"
#include "screen/video_state.h"

const FrameSet frame_sets[4] = {
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3, 0xB3, 0xC3, 0xB4},  // FRAME_SINGLE
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA, 0xBA, 0xCC, 0xB9},  // FRAME_DOUBLE
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDF, 0xDC, 0xDB, 0xDB, 0xDB, 0xDB},  // FRAME_BLOCK
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  // FRAME_BLANK
};

namespace {

// An unknown set number draws nothing rather than reading past the table.
const FrameSet* frame_set_of(uint8_t number) {
    if (number < FRAME_SINGLE || number > FRAME_BLANK) return nullptr;
    return &frame_sets[number - 1];
}

void char_at(uint8_t row, uint8_t column, uint8_t character) {
    set_position(row, column);
    put_char(character);
}

void run_at(uint8_t row, uint8_t column, uint8_t character, uint8_t count) {
    set_position(row, column);
    put_char_run(character, count);
}

// One row of the box: an end, a run between the ends, the other end.
void frame_row(uint8_t row, uint8_t left, uint8_t right, uint8_t first, uint8_t middle, uint8_t last) {
    uint8_t inner = static_cast<uint8_t>(right - left - 1);
    char_at(row, left, first);
    run_at(row, static_cast<uint8_t>(left + 1), middle, inner);
    char_at(row, right, last);
}

}  // namespace

void draw_box(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t frame_set,
              uint8_t frame_attribute, uint8_t fill_attribute, uint8_t fill_char) {
    const FrameSet* set = frame_set_of(frame_set);
    if (set == nullptr) return;
    uint8_t inner = static_cast<uint8_t>(right - left - 1);
    select_attribute(frame_attribute);
    frame_row(top, left, right, set->top_left, set->top, set->top_right);
    // At least one side row, even for a two-row box: the bottom row then covers it.
    uint8_t row = static_cast<uint8_t>(top + 1);
    do {
        char_at(row, left, set->left);
        if (fill_char != 0) {
            select_attribute(fill_attribute);
            run_at(row, static_cast<uint8_t>(left + 1), fill_char, inner);
            select_attribute(frame_attribute);
        }
        char_at(row, right, set->right);
        ++row;
    } while (row < bottom);
    frame_row(bottom, left, right, set->bottom_left, set->bottom, set->bottom_right);
}

void draw_divider(uint8_t left, uint8_t row, uint8_t right, uint8_t frame_set, uint8_t use_top_edge) {
    const FrameSet* set = frame_set_of(frame_set);
    if (set == nullptr) return;
    frame_row(row, left, right, set->left_tee, use_top_edge ? set->top : set->bottom, set->right_tee);
}
