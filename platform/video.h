// The PC video hardware as the screen layer sees it: video BIOS (INT 10h),
// the text-mode video buffer, the CGA status port and the interrupt flag.
#pragma once
#include <stdint.h>

// INT 10h
uint8_t bios_get_video_mode();               // 0Fh
void bios_set_video_mode(uint8_t mode);      // 00h
void bios_select_page(uint8_t page);         // 05h
void bios_set_cursor_shape(uint16_t shape);  // 01h: start line high, end line low
void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t column);  // 02h, 0-based

// Video buffer at segment:offset; a cell is character (low byte) and attribute (high byte).
void video_store(uint16_t segment, uint16_t offset, uint16_t cell);
// Stores the same cell count times from offset on, as one block fill.
void video_fill(uint16_t segment, uint16_t offset, uint16_t cell, uint16_t count);

// Port 0x3DA; bit 0 is set while the display is in retrace.
uint8_t read_cga_status();

// CLI / STI.
void disable_interrupts();
void enable_interrupts();
