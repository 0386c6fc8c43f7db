// The PC video hardware as the screen layer sees it: video BIOS (INT 10h),
// the text-mode video buffer, the CGA status port and the interrupt flag.
#pragma once
#include <stdint.h>

// The text screen: 80 by 25 two-byte cells, character then attribute.
enum : uint16_t {
    SCREEN_COLUMNS = 80,
    SCREEN_ROWS = 25,
    SCREEN_CELLS = SCREEN_COLUMNS * SCREEN_ROWS,
    SCREEN_ROW_BYTES = SCREEN_COLUMNS * 2,
    SCREEN_BYTES = SCREEN_CELLS * 2,  // first offset past the last cell
};

// Paragraph address of the video buffer.
enum : uint16_t {
    SEGMENT_COLOUR = 0xB800,
    SEGMENT_MONO = 0xB000,
};

// BIOS video modes the program knows.
enum : uint8_t {
    MODE_BW80 = 2,  // 80x25 text, colour adapter in black and white
    MODE_CO80 = 3,  // 80x25 colour text
    MODE_MONO = 7,  // 80x25 monochrome text
};

// Cursor shapes: start scan line in the high byte, end line in the low byte;
// bit 5 of the start byte hides the cursor.
enum : uint16_t {
    CURSOR_SHAPE_HIDDEN_BIT = 0x2000,
    CURSOR_SHAPE_ON = 0x000D,
    CURSOR_SHAPE_OFF = CURSOR_SHAPE_HIDDEN_BIT | CURSOR_SHAPE_ON,
    CURSOR_SHAPE_AFTER_MODE_SET = 0x0607,  // what a mode set leaves
};

// What a mode set leaves in every cell: a blank in light grey on black.
enum : uint8_t { BLANK_CHAR = 0x20, BLANK_ATTRIBUTE = 0x07 };
enum : uint16_t { BLANK_CELL = BLANK_ATTRIBUTE << 8 | BLANK_CHAR };

// The CGA status register and its retrace bit.
enum : uint16_t { CGA_STATUS_PORT = 0x3DA };
enum : uint8_t { CGA_STATUS_RETRACE = 0x01 };

// INT 10h
uint8_t bios_get_video_mode();                                             // 0Fh
void bios_set_video_mode(uint8_t mode);                                    // 00h
void bios_select_page(uint8_t page);                                       // 05h
void bios_set_cursor_shape(uint16_t shape);                                // 01h
void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t column);  // 02h, 0-based

// Video buffer at segment:offset; a cell is character (low byte) and attribute (high byte).
void video_store(uint16_t segment, uint16_t offset, uint16_t cell);
// Stores the same cell count times from offset on, as one block fill.
void video_fill(uint16_t segment, uint16_t offset, uint16_t cell, uint16_t count);

// CGA_STATUS_PORT; CGA_STATUS_RETRACE is set while the display is in retrace.
uint8_t read_cga_status();

// CLI / STI.
void disable_interrupts();
void enable_interrupts();
