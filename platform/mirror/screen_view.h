// What a terminal smaller than the 80x25 page shows of it: as much of the
// page as fits, moved only to keep the cursor of a field in sight, with one
// row telling the size the program needs. That row never covers the cursor.
#pragma once
#include "platform/mirror/cell_page.h"

enum : uint8_t { NOTICE_ATTRIBUTE = 0x4F };  // bright white on red

struct ScreenView {
    int top, left;   // the page cell shown at the terminal's top-left corner
    int notice_row;  // the terminal row that tells the size needed; -1: none
};

// The view for a terminal of rows x columns. The page's corner is at the
// terminal's while the cursor (where one is shown) is in sight; else the
// page moves just far enough to bring it back, and stays there while it
// is. The notice takes the lowest row, but the cursor's, that shows no
// text, only blanks and lines; with none, the bottom row or else the top.
// A notice of the host's own (host_notice) gets that row on a terminal of
// any size, but never one with text: with none free it is not shown.
ScreenView choose_view(const CellPage& page, int rows, int columns, const CursorWish& cursor,
                       const ScreenView& before, bool host_notice = false);
// Writes into view the page cells the terminal shows, with the notice, and
// where its cursor goes (hidden when it is out of sight). host_notice: the
// wordings of the host's notice, longest first, ending with nullptr; the
// longest that fits is shown in place of the size notice. nullptr: none.
void compose_view(const CellPage& page, const ScreenView& view, int rows, int columns,
                  const CursorWish& cursor, CellPage* shown, CursorWish* shown_cursor,
                  const char* const* host_notice = nullptr);
// The page cell (0-based) a terminal cell shows: false for the notice's
// row and for cells past the part of the page shown.
bool view_page_cell(const ScreenView& view, int rows, int columns, int row, int column, int* page_row,
                    int* page_column);
