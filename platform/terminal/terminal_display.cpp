#include "platform/terminal/terminal_display.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/common/cp437.h"

namespace terminal {
namespace {

VideoBuffer buffer;
ColourDepth depth = COLOURS_NONE;
bool changed = false;
uint16_t cursor_shape = 0x0607;
uint8_t cursor_row = 0;
uint8_t cursor_column = 0;
int cursor_visibility = -1;  // as last given to curs_set; -1 before the first

attr_t curses_attributes(const CellStyle& s) {
    attr_t a = A_NORMAL;
    if (s.bold) a |= A_BOLD;
    if (s.dim) a |= A_DIM;
    if (s.blink) a |= A_BLINK;
    if (s.underline) a |= A_UNDERLINE;
    if (s.reverse) a |= A_REVERSE;
    return a;
}

void draw_cell(int row, int column, uint8_t character, uint8_t attribute) {
    CellStyle s = attribute_style(attribute, depth);
    wchar_t glyph[2] = {static_cast<wchar_t>(s.hidden ? U' ' : cp437_to_unicode(character)), 0};
    cchar_t cell;
    setcchar(&cell, glyph, curses_attributes(s), s.pair, nullptr);
    mvwadd_wch(stdscr, row, column, &cell);  // ERR in the very last cell is expected: it is still drawn
}

int visible_rows() { return LINES < VIDEO_ROWS ? LINES : VIDEO_ROWS; }
int visible_columns() { return COLS < VIDEO_COLUMNS ? COLS : VIDEO_COLUMNS; }

void place_cursor() {
    int visibility = (cursor_shape >> 8) & 0x20 ? 0 : 1;
    if (visibility) {
        int row = cursor_row < visible_rows() ? cursor_row : visible_rows() - 1;
        int column = cursor_column < visible_columns() ? cursor_column : visible_columns() - 1;
        leaveok(stdscr, FALSE);
        wmove(stdscr, row < 0 ? 0 : row, column < 0 ? 0 : column);
    } else {
        leaveok(stdscr, TRUE);
    }
    if (visibility != cursor_visibility) {
        curs_set(visibility);
        cursor_visibility = visibility;
    }
}

}  // namespace

void display_start(ColourDepth colour_depth) {
    depth = colour_depth;
    video_buffer_clear(&buffer);
    clearok(curscr, TRUE);
    changed = true;
}

VideoBuffer* display_buffer() { return &buffer; }

void display_changed() { changed = true; }

void display_clear() {
    video_buffer_fill(&buffer, 0, VIDEO_BLANK, VIDEO_CELLS);
    changed = true;
}

void display_cursor_shape(uint16_t shape) {
    cursor_shape = shape;
    changed = true;
}

void display_cursor_position(uint8_t row, uint8_t column) {
    cursor_row = row;
    cursor_column = column;
    changed = true;
}

bool display_flush() {
    if (!changed) return false;
    int rows = visible_rows();
    int columns = visible_columns();
    for (size_t cell = 0; cell < VIDEO_CELLS; ++cell) {
        if (!video_cell_changed(&buffer, cell)) continue;
        int row = static_cast<int>(cell / VIDEO_COLUMNS);
        int column = static_cast<int>(cell % VIDEO_COLUMNS);
        if (row < rows && column < columns)
            draw_cell(row, column, video_char(&buffer, cell), video_attribute(&buffer, cell));
        video_cell_shown(&buffer, cell);
    }
    buffer.stale = false;
    place_cursor();
    wnoutrefresh(stdscr);
    doupdate();
    changed = false;
    return true;
}

void display_resize() {
    winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    // Cells that did not fit before may fit now, and the terminal may have
    // kept or lost anything: paint it all again.
    clearok(curscr, TRUE);
    buffer.stale = true;
    changed = true;
    display_flush();
}

}  // namespace terminal
