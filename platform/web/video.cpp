// The video BIOS and the two text buffers in the module's memory, which the
// page reads to draw. Pretends: the retrace bit comes and goes with each
// read, and the interrupt flag is only kept, as nothing interrupts here.
#include "platform/video.h"

#include "platform/web/page.h"
#include "platform/web/screen_state.h"

namespace web {
namespace {

uint8_t colour_buffer[SCREEN_BYTES];
uint8_t mono_buffer[SCREEN_BYTES];
VideoState state = {MODE_CO80, 0, 0, 0, CURSOR_SHAPE_AFTER_MODE_SET};
uint8_t retrace = 0;

uint8_t* segment_buffer(uint16_t segment) {
    if (segment == SEGMENT_COLOUR) return colour_buffer;
    if (segment == SEGMENT_MONO) return mono_buffer;
    return nullptr;
}

void blank(uint8_t* buffer) {
    for (unsigned i = 0; i < SCREEN_BYTES; i += 2) {
        buffer[i] = BLANK_CHAR;
        buffer[i + 1] = BLANK_ATTRIBUTE;
    }
}

}  // namespace

const VideoState& video_state() { return state; }
const uint8_t* shown_buffer() { return state.mode == MODE_MONO ? mono_buffer : colour_buffer; }
bool cursor_shown() { return (state.cursor_shape & CURSOR_SHAPE_HIDDEN_BIT) == 0; }

}  // namespace web

using web::state;

uint8_t bios_get_video_mode() { return state.mode; }

// The new mode starts on a blank screen with the cursor home.
void bios_set_video_mode(uint8_t mode) {
    state.mode = mode;
    state.cursor_row = state.cursor_column = 0;
    web::blank(const_cast<uint8_t*>(web::shown_buffer()));
}

void bios_select_page(uint8_t) {}
void bios_set_cursor_shape(uint16_t shape) { state.cursor_shape = shape; }

void bios_set_cursor_position(uint8_t, uint8_t row, uint8_t column) {
    state.cursor_row = row;
    state.cursor_column = column;
}

// A cell outside the 4000 bytes is dropped, as it would show nowhere.
void video_fill(uint16_t segment, uint16_t offset, uint16_t cell, uint16_t count) {
    uint8_t* buffer = web::segment_buffer(segment);
    if (buffer == nullptr || static_cast<uint32_t>(offset) + 2u * count > SCREEN_BYTES) return;
    for (uint16_t i = 0; i < count; ++i) {
        buffer[offset + 2 * i] = static_cast<uint8_t>(cell & 0xFF);
        buffer[offset + 2 * i + 1] = static_cast<uint8_t>(cell >> 8);
    }
}

void video_store(uint16_t segment, uint16_t offset, uint16_t cell) { video_fill(segment, offset, cell, 1); }

uint8_t read_cga_status() {
    web::retrace ^= CGA_STATUS_RETRACE;
    return web::retrace;
}

void disable_interrupts() {}
void enable_interrupts() {}

// The page's side: the machine it starts as (a colour one, unless a mode is
// given), and what it reads to draw.
extern "C" {
PELKO_PAGE_EXPORT(video_start) void video_start(int32_t mode) {
    state.mode = mode >= 0 ? static_cast<uint8_t>(mode) : MODE_CO80;
    web::blank(web::colour_buffer);
    web::blank(web::mono_buffer);
}
PELKO_PAGE_EXPORT(video_cells) const uint8_t* video_cells() { return web::shown_buffer(); }
PELKO_PAGE_EXPORT(video_registers) const web::VideoState* video_registers() { return &state; }
// The cell the cursor shows on, counted from 0 row by row; -1 while hidden.
PELKO_PAGE_EXPORT(video_cursor_cell) int32_t video_cursor_cell() {
    return web::cursor_shown() ? state.cursor_row * SCREEN_COLUMNS + state.cursor_column : -1;
}
PELKO_PAGE_EXPORT(video_monochrome) uint32_t video_monochrome() { return state.mode == MODE_MONO; }
}
