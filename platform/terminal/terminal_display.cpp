#include "platform/terminal/terminal_display.h"

#include <sys/ioctl.h>

#include "platform/terminal/screen_writer.h"
#include "platform/terminal/terminal_output.h"

namespace terminal {
namespace {

VideoBuffer buffer;
const TerminalCaps* caps = nullptr;
TerminalState state = unknown_terminal(VIDEO_ROWS, VIDEO_COLUMNS);
std::string enter_sequence;
std::string prefix;  // goes out before the next update
bool changed = false;
uint16_t cursor_shape = CURSOR_SHAPE_AFTER_MODE_SET;
uint8_t cursor_row = 0;
uint8_t cursor_column = 0;

// The size the terminal reports; the entry's when it reports none. Any
// size is fine: the screen writer never draws beyond 80x25.
void read_size() {
    winsize size;
    if (ioctl(output_fd(), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        state.rows = size.ws_row;
        state.columns = size.ws_col;
    } else if (caps->entry_rows > 0 && caps->entry_columns > 0) {
        state.rows = caps->entry_rows;
        state.columns = caps->entry_columns;
    } else {
        state.rows = VIDEO_ROWS;
        state.columns = VIDEO_COLUMNS;
    }
}

// The next update paints everything after a clear, from a terminal in an unknown state.
void forget_terminal() {
    int rows = state.rows, columns = state.columns;
    state = unknown_terminal(rows, columns);
    buffer.stale = true;
    changed = true;
}

}  // namespace

void display_start(const TerminalCaps* terminal_caps, const std::string& enter) {
    caps = terminal_caps;
    enter_sequence = enter;
    prefix = enter;
    video_buffer_clear(&buffer);
    read_size();
    forget_terminal();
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
    if (!changed || caps == nullptr) return false;
    changed = false;
    std::string out;
    out.swap(prefix);
    CursorWish cursor = {(cursor_shape & CURSOR_SHAPE_HIDDEN_BIT) == 0, cursor_row, cursor_column};
    write_screen_update(&buffer, cursor, *caps, &state, &out);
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

int display_columns() { return state.columns; }

}  // namespace terminal
