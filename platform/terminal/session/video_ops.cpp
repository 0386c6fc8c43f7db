// The video BIOS, video memory, status port and interrupt flag, on a
// terminal. Implements platform/video.h on the page the display mirrors
// into the terminal; page 0 is the one page shown, and stores to other
// pages or the other adapter's segment go nowhere, as on a PC. Pretends:
// the status port flips its retrace bits at every read, as there is no
// retrace to wait for, and the interrupt calls do nothing.
#include "platform/terminal/session/display.h"
#include "platform/terminal/session/session.h"
#include "platform/video.h"

namespace {

// Bit 7 of a mode number asks the BIOS to keep the screen's contents.
enum : uint8_t { MODE_NO_CLEAR = 0x80 };

bool mode_known = false;
uint8_t mode = MODE_CO80;
uint8_t cga_status = 0;

// A terminal without colours is the monochrome adapter.
void start() {
    terminal::session_start();
    if (mode_known) return;
    mode = terminal::session_caps().depth == COLOURS_NONE ? MODE_MONO : MODE_CO80;
    mode_known = true;
}

uint16_t shown_segment() { return mode == MODE_MONO ? SEGMENT_MONO : SEGMENT_COLOUR; }

}  // namespace

uint8_t bios_get_video_mode() {
    start();
    return mode;
}

void bios_set_video_mode(uint8_t new_mode) {
    start();
    mode = new_mode & ~MODE_NO_CLEAR;
    if (!(new_mode & MODE_NO_CLEAR)) terminal::display_clear();
    terminal::display_cursor_shape(CURSOR_SHAPE_AFTER_MODE_SET);
    terminal::display_cursor_position(0, 0);
}

void bios_select_page(uint8_t) { start(); }

void bios_set_cursor_shape(uint16_t shape) {
    start();
    terminal::display_cursor_shape(shape);
}

void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
    start();
    if (page == 0) terminal::display_cursor_position(row, column);
}

void video_store(uint16_t segment, uint16_t offset, uint16_t cell) {
    start();
    if (segment != shown_segment()) return;
    cell_page_store(terminal::display_page(), offset, cell);
    terminal::display_changed();
}

void video_fill(uint16_t segment, uint16_t offset, uint16_t cell, uint16_t count) {
    start();
    if (segment != shown_segment()) return;
    cell_page_fill(terminal::display_page(), offset, cell, count);
    terminal::display_changed();
}

// Nothing to wait for on a terminal: every read flips the retrace bits, so
// a wait for the end and the start of a retrace takes two or three reads.
uint8_t read_cga_status() {
    cga_status ^= CGA_STATUS_RETRACE | 0x08;  // the vertical retrace bit goes with it
    return cga_status;
}

void disable_interrupts() {}
void enable_interrupts() {}
