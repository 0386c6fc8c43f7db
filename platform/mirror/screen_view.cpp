#include "platform/mirror/screen_view.h"

#include <stdio.h>
#include <string.h>

namespace {

int smaller(int a, int b) { return a < b ? a : b; }
int clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// Text: anything but blanks and the line and block glyphs frames are drawn with.
bool text_glyph(uint8_t code) { return !(blank_glyph(code) || (code >= 0xB0 && code <= 0xDF)); }

bool row_has_text(const CellPage& page, int row, int left, int columns) {
    for (int column = left; column < left + columns; ++column)
        if (text_glyph(cell_char(page, static_cast<size_t>(row) * SCREEN_COLUMNS + column))) return true;
    return false;
}

// Keeps the cursor in a window of size cells onto length cells: where it
// was while the cursor is inside, else from the start where that shows it,
// else with the cursor lead cells in.
int window_start(int before, int size, int length, int cursor, int lead) {
    if (before >= 0 && before <= length - size && cursor >= before && cursor < before + size) return before;
    if (cursor < size) return 0;
    return clamp(cursor - lead, 0, length - size);
}

// The first of wordings (longest first, ending with nullptr) that fits the
// width as written; else the last, cut to room. size: the terminal's
// columns and rows, for the wordings' "%dx%d"; nullptr: the wordings are
// plain text.
void fitting_wording(const char* const* wordings, const int* size, int width, char* text, size_t room) {
    if (room > 0) text[0] = 0;
    for (const char* const* wording = wordings; *wording != nullptr; ++wording) {
        if (size != nullptr)
            snprintf(text, room, *wording, size[0], size[1]);
        else
            snprintf(text, room, "%s", *wording);
        if (static_cast<int>(strlen(text)) <= width) return;
    }
}

// The lowest row, but the cursor's, that shows no text; -1: none.
int free_row(const CellPage& page, const ScreenView& view, int shown_rows, int shown_columns,
             int cursor_row) {
    for (int row = shown_rows - 1; row >= 0; --row)
        if (row != cursor_row && !row_has_text(page, view.top + row, view.left, shown_columns)) return row;
    return -1;
}

// The longest wording of the size needed that fits the width.
void notice_text(int rows, int columns, int width, char* text, size_t room) {
    const char* const wordings[] = {
        "This terminal is %dx%d; pelkocfg needs 80x25 to show all of its screen",
        "Terminal %dx%d: pelkocfg needs 80x25",
        "Needs 80x25, has %dx%d",
        "Needs 80x25",
        "80x25",
        nullptr,
    };
    const int size[] = {columns, rows};
    fitting_wording(wordings, size, width, text, room);
}

}  // namespace

ScreenView choose_view(const CellPage& page, int rows, int columns, const CursorWish& cursor,
                       const ScreenView& before, bool host_notice) {
    int shown_rows = page_rows_shown(rows), shown_columns = page_columns_shown(columns);
    if (shown_rows <= 0 || shown_columns <= 0) return ScreenView{0, 0, -1};
    ScreenView view = {0, 0, -1};
    if (rows >= SCREEN_ROWS && columns >= SCREEN_COLUMNS) {
        if (host_notice)
            view.notice_row =
                free_row(page, view, shown_rows, shown_columns, cursor.visible ? cursor.row : -1);
        return view;
    }
    if (cursor.visible) {
        // A field is typed from left to right: room to the right of the cursor.
        view.top = window_start(before.top, shown_rows, SCREEN_ROWS, cursor.row, shown_rows - 1);
        view.left = window_start(before.left, shown_columns, SCREEN_COLUMNS, cursor.column, shown_columns / 3);
    }
    int cursor_row = cursor.visible ? cursor.row - view.top : -1;
    view.notice_row = free_row(page, view, shown_rows, shown_columns, cursor_row);
    if (view.notice_row < 0 && !host_notice)
        view.notice_row = cursor_row != shown_rows - 1 ? shown_rows - 1 : cursor_row != 0 ? 0 : -1;
    return view;
}

void compose_view(const CellPage& page, const ScreenView& view, int rows, int columns,
                  const CursorWish& cursor, CellPage* shown, CursorWish* shown_cursor,
                  const char* const* host_notice) {
    *shown_cursor = cursor;
    if (view.notice_row < 0 && view.top == 0 && view.left == 0) {
        memcpy(shown->bytes, page.bytes, sizeof page.bytes);
        return;
    }
    int shown_rows = page_rows_shown(rows), shown_columns = page_columns_shown(columns);
    for (int row = 0; row < shown_rows; ++row)
        memcpy(shown->bytes + row * SCREEN_ROW_BYTES,
               page.bytes + (view.top + row) * SCREEN_ROW_BYTES + view.left * 2,
               static_cast<size_t>(shown_columns) * 2);
    if (view.notice_row >= 0) {
        char text[96];
        if (host_notice != nullptr)
            fitting_wording(host_notice, nullptr, shown_columns, text, sizeof text);
        else
            notice_text(rows, columns, shown_columns, text, sizeof text);
        int length = smaller(static_cast<int>(strlen(text)), shown_columns);
        int start = (shown_columns - length) / 2;
        uint8_t* cells = shown->bytes + view.notice_row * SCREEN_ROW_BYTES;
        for (int column = 0; column < shown_columns; ++column) {
            bool in_text = column >= start && column < start + length;
            cells[column * 2] = in_text ? static_cast<uint8_t>(text[column - start]) : ' ';
            cells[column * 2 + 1] = NOTICE_ATTRIBUTE;
        }
    }
    int row = cursor.row - view.top, column = cursor.column - view.left;
    bool in_sight =
        row >= 0 && row < shown_rows && column >= 0 && column < shown_columns && row != view.notice_row;
    *shown_cursor = CursorWish{cursor.visible && in_sight, row, column};
}

bool view_page_cell(const ScreenView& view, int rows, int columns, int row, int column, int* page_row,
                    int* page_column) {
    if (row < 0 || column < 0 || row >= page_rows_shown(rows) || column >= page_columns_shown(columns) ||
        row == view.notice_row)
        return false;
    *page_row = view.top + row;
    *page_column = view.left + column;
    return true;
}
