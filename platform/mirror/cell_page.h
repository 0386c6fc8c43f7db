// The displayed 80x25 page of text-mode video memory, as the program writes
// it, what a host that mirrors it onto a screen of its own reads of its
// cells, and where it wants the cursor shown.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "platform/video.h"

struct CellPage {
    uint8_t bytes[SCREEN_BYTES];  // character, attribute, character, ...
};

// Every cell the blank a mode set leaves.
void cell_page_clear(CellPage* page);
// Stores low byte at offset, high byte after it; bytes past the page are dropped.
void cell_page_store(CellPage* page, uint32_t offset, uint16_t cell);
void cell_page_fill(CellPage* page, uint32_t offset, uint16_t cell, uint32_t count);
inline uint8_t cell_char(const CellPage& page, size_t cell) { return page.bytes[cell * 2]; }
inline uint8_t cell_attribute(const CellPage& page, size_t cell) { return page.bytes[cell * 2 + 1]; }

struct CursorWish {
    bool visible;
    int row, column;  // 0-based
};

// The glyphs that show nothing but their background: NUL, the space and
// FFh, the no-break space.
inline bool blank_glyph(uint8_t code) { return code == 0x00 || code == 0x20 || code == 0xFF; }

// How much of the page a terminal of that many rows or columns shows: all
// of it on a larger one, nothing on one that reports no size.
int page_rows_shown(int terminal_rows);
int page_columns_shown(int terminal_columns);
