// The screen a terminal is to show, and what it was last sent of it.
#pragma once
#include <stddef.h>

#include "platform/mirror/cell_page.h"

struct ShownScreen {
    CellPage wanted;  // the page, or the view of it a smaller terminal shows
    CellPage sent;    // what the terminal was last sent, cell by cell
    bool stale;       // the terminal shows none of it: sent means nothing
};

// Wanted all blank, and nothing of it on the terminal.
void shown_screen_clear(ShownScreen* screen);
// Whether the terminal's copy of a cell is out of date.
bool shown_cell_changed(const ShownScreen& screen, size_t cell);
void shown_cell_sent(ShownScreen* screen, size_t cell);
