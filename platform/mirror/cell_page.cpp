/*
 * Clearing and filling both go through one store that checks each byte against the page's end;
 * terminal sizes are clamped to the page.
 */
#include "platform/mirror/cell_page.h"

namespace {

// With limit 25, -1 gives 0, 24 stays and 30 gives 25.
int at_most(int value, int limit) { return value < 0 ? 0 : value < limit ? value : limit; }

}  // namespace

void cell_page_clear(CellPage* page) { cell_page_fill(page, 0, BLANK_CELL, SCREEN_CELLS); }

void cell_page_store(CellPage* page, uint32_t offset, uint16_t cell) {
    // Tested apart from the high byte, so a cell at the page's last byte keeps its low half.
    if (offset < SCREEN_BYTES) page->bytes[offset] = static_cast<uint8_t>(cell);
    if (offset + 1 < SCREEN_BYTES) page->bytes[offset + 1] = static_cast<uint8_t>(cell >> 8);
}

void cell_page_fill(CellPage* page, uint32_t offset, uint16_t cell, uint32_t count) {
    // The offset test ends an oversized count at the page's end.
    for (uint32_t i = 0; i < count && offset + 2 * i < SCREEN_BYTES; ++i) cell_page_store(page, offset + 2 * i, cell);
}

int page_rows_shown(int terminal_rows) { return at_most(terminal_rows, SCREEN_ROWS); }

int page_columns_shown(int terminal_columns) { return at_most(terminal_columns, SCREEN_COLUMNS); }
