// The video BIOS, video memory, status port and interrupt flag, on the
// Windows console. Page 0 is the one page shown; stores to other pages or
// the other adapter's segment go nowhere, as on a PC. The console is always
// a colour one; the status port and the interrupt flag only pretend.
#include "platform/video.h"
#include "platform/windows/console.h"

namespace {

// Bit 7 of a mode number asks the BIOS to keep the screen's contents.
enum : uint8_t { MODE_NO_CLEAR = 0x80 };

uint8_t mode = MODE_CO80;
uint8_t cga_status = 0;

uint16_t shown_segment() { return mode == MODE_MONO ? SEGMENT_MONO : SEGMENT_COLOUR; }

void fill(uint32_t offset, uint16_t cell, uint32_t count) {
    cell_page_fill(console::page(), offset, cell, count);
    console::changed();
}

}  // namespace

uint8_t bios_get_video_mode() {
    console::start();
    return mode;
}

void bios_set_video_mode(uint8_t new_mode) {
    console::start();
    mode = new_mode & ~MODE_NO_CLEAR;
    if (!(new_mode & MODE_NO_CLEAR)) fill(0, BLANK_CELL, SCREEN_CELLS);
    console::cursor_shape(CURSOR_SHAPE_AFTER_MODE_SET);
    console::cursor_position(0, 0);
}

void bios_select_page(uint8_t) { console::start(); }

void bios_set_cursor_shape(uint16_t shape) {
    console::start();
    console::cursor_shape(shape);
}

void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
    console::start();
    if (page == 0) console::cursor_position(row, column);
}

void video_store(uint16_t segment, uint16_t offset, uint16_t cell) {
    console::start();
    if (segment == shown_segment()) fill(offset, cell, 1);
}

void video_fill(uint16_t segment, uint16_t offset, uint16_t cell, uint16_t count) {
    console::start();
    if (segment == shown_segment()) fill(offset, cell, count);
}

// Nothing to wait for: every read flips the retrace bits, so a wait for the
// end and the start of a retrace takes two or three reads.
uint8_t read_cga_status() {
    cga_status ^= CGA_STATUS_RETRACE | 0x08;
    return cga_status;
}

void disable_interrupts() {}
void enable_interrupts() {}
