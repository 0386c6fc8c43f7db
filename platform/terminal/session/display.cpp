#include "platform/terminal/session/display.h"

#include <sys/ioctl.h>

#include "platform/mirror/screen_view.h"
#include "platform/terminal/render/screen_writer.h"
#include "platform/terminal/session/output.h"

namespace terminal {
namespace {

CellPage page;       // as the program writes it
ShownScreen shown;   // what the terminal is to show of it, and shows
ScreenView view = {0, 0, -1};
const TerminalCaps* caps = nullptr;
const GlyphTable* glyphs = nullptr;
TerminalState state = unknown_terminal(SCREEN_ROWS, SCREEN_COLUMNS);
std::string enter_sequence;  // the program's screen, and the modes it draws in
std::string modes_sequence;  // the modes alone
std::string prefix;          // goes out before the next update
bool changed = false;
uint16_t cursor_shape = CURSOR_SHAPE_AFTER_MODE_SET;
uint8_t cursor_row = 0;
uint8_t cursor_column = 0;
const char* const* notice = nullptr;  // the host's notice, or none

// The size the terminal reports; the entry's when it reports none. Any
// size is fine: a larger terminal shows the page in its corner, a smaller
// one a view of it.
void read_size() {
    winsize size;
    if (ioctl(output_fd(), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        state.rows = size.ws_row;
        state.columns = size.ws_col;
    } else if (caps->entry_rows > 0 && caps->entry_columns > 0) {
        state.rows = caps->entry_rows;
        state.columns = caps->entry_columns;
    } else {
        state.rows = SCREEN_ROWS;
        state.columns = SCREEN_COLUMNS;
    }
}

// The next update paints everything after a clear, from a terminal in an unknown state.
void forget_terminal() {
    int rows = state.rows, columns = state.columns;
    state = unknown_terminal(rows, columns);
    shown.stale = true;
    changed = true;
}

}  // namespace

void display_start(const TerminalCaps* terminal_caps, const GlyphTable* glyph_table, const std::string& screen,
                   const std::string& modes) {
    caps = terminal_caps;
    glyphs = glyph_table;
    enter_sequence = screen + modes;
    modes_sequence = modes;
    prefix = enter_sequence;
    cell_page_clear(&page);
    shown_screen_clear(&shown);
    read_size();
    forget_terminal();
}

CellPage* display_page() { return &page; }

const ShownScreen* display_shown() { return &shown; }

void display_changed() { changed = true; }

void display_clear() {
    cell_page_clear(&page);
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

bool display_cursor_shown() { return (cursor_shape & CURSOR_SHAPE_HIDDEN_BIT) == 0; }

bool display_flush() {
    if (!changed || caps == nullptr) return false;
    changed = false;
    std::string out;
    out.swap(prefix);
    CursorWish cursor = {display_cursor_shown(), cursor_row, cursor_column};
    view = choose_view(page, state.rows, state.columns, cursor, view, notice != nullptr);
    CursorWish shown_cursor;
    compose_view(page, view, state.rows, state.columns, cursor, &shown.wanted, &shown_cursor, notice);
    write_screen_update(&shown, shown_cursor, *caps, *glyphs, &state, &out);
    // Cut short (an end signal, a lost terminal): what it shows is unknown.
    if (!out.empty() && !output_send(out)) forget_terminal();
    return true;
}

void display_repaint() {
    forget_terminal();
    display_flush();
}

void display_resize() {
    read_size();
    display_repaint();
}

void display_restart() {
    prefix = enter_sequence;
    display_resize();
}

void display_refresh() {
    prefix += modes_sequence;
    display_resize();
}

void display_notice(const char* const* wordings) {
    notice = wordings;
    changed = true;
}

void display_notice_done() {
    if (notice == nullptr) return;
    notice = nullptr;
    changed = true;
}

int display_columns() { return state.columns; }

bool display_page_cell(int row, int column, uint8_t* page_row, uint8_t* page_column) {
    int r = 0, c = 0;
    if (!view_page_cell(view, state.rows, state.columns, row - 1, column - 1, &r, &c)) return false;
    *page_row = static_cast<uint8_t>(r);
    *page_column = static_cast<uint8_t>(c);
    return true;
}

}  // namespace terminal
