#include "screen/output.h"

#include "platform/video.h"
#include "screen/video_state.h"

namespace {

uint16_t cell_of(uint8_t character, uint8_t attribute) {
    return static_cast<uint16_t>(attribute << 8 | character);
}

// A CGA shows snow when the buffer is written while a line is drawn, so with
// waiting on each store waits for the start of a fresh horizontal retrace.
// Interrupts stay off from the wait to the store: a late store would miss it.
void store_cell(uint16_t offset, uint16_t cell) {
    if (!video_state.snow_wait) {
        video_store(video_state.buffer_segment, offset, cell);
        return;
    }
    disable_interrupts();
    while (read_cga_status() & CGA_STATUS_RETRACE) {
    }
    while (!(read_cga_status() & CGA_STATUS_RETRACE)) {
    }
    video_store(video_state.buffer_segment, offset, cell);
    enable_interrupts();
}

}  // namespace

void put_char(uint8_t character) {
    if (video_state.out_offset >= SCREEN_BYTES) return;
    store_cell(video_state.out_offset, cell_of(character, video_state.cur_attr));
    video_state.out_offset = static_cast<uint16_t>(video_state.out_offset + 2);
    if (video_state.cursor_follows) place_cursor();
}

const uint8_t* put_string(const uint8_t* text) {
    uint8_t attribute = video_state.cur_attr;
    uint16_t offset = video_state.out_offset;
    // Past the last cell the rest of the text is consumed unseen.
    for (; *text != 0; ++text) {
        if (offset >= SCREEN_BYTES) continue;
        store_cell(offset, cell_of(*text, attribute));
        offset = static_cast<uint16_t>(offset + 2);
    }
    video_state.out_offset = offset;
    if (video_state.cursor_follows) place_cursor();
    return text + 1;
}

// Refused whole unless it fits; the test is phrased so that it cannot wrap.
void put_char_run(uint8_t character, uint16_t count) {
    if (count == 0) return;
    uint16_t offset = video_state.out_offset;
    if (offset > SCREEN_BYTES || count > (SCREEN_BYTES - offset) / 2) return;
    uint16_t cell = cell_of(character, video_state.cur_attr);
    if (!video_state.snow_wait) {
        video_fill(video_state.buffer_segment, offset, cell, count);
        return;
    }
    for (uint16_t i = 0; i < count; ++i) store_cell(static_cast<uint16_t>(offset + 2 * i), cell);
}
