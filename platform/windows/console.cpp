// The console host's session. It implements the take-over and the giving
// back, and draws the page through the console's cell API; the mouse's
// pointer is the console's own. It draws in a screen buffer of its own and
// also switches the original buffer to its alternate screen with the
// virtual-terminal sequences: a console that honours one of the two shows
// the program's screen, and the user's comes back when it ends.
#include "platform/windows/console.h"

#include <cstdio>
#include <cstdlib>

#include "platform/common/cp437.h"
#include "platform/mirror/screen_view.h"
#include "platform/shell/exit_codes.h"
#include "platform/video.h"
#include "platform/windows/save_guard.h"

namespace console {
namespace {

bool started = false;
bool given_back = false;
bool mouse_wanted = true;
HANDLE input = INVALID_HANDLE_VALUE;
HANDLE original = INVALID_HANDLE_VALUE;
HANDLE own = INVALID_HANDLE_VALUE;
DWORD saved_input_mode = 0;
DWORD saved_output_mode = 0;

CellPage cells;
CellPage wanted;  // what the window is to show: the page's view, with a notice
CellPage shown;   // what the console was sent
ScreenView view = {0, 0, -1};
const char* const* host_notice = nullptr;
int shown_rows = SCREEN_ROWS, shown_columns = SCREEN_COLUMNS;
bool all_to_draw = true;
bool page_changed = true;
uint16_t shape = CURSOR_SHAPE_AFTER_MODE_SET;
uint8_t cursor_row = 0, cursor_column = 0;
bool cursor_changed = true;

enum : DWORD {
    OUTPUT_VIRTUAL_TERMINAL = 0x0004,
    INPUT_INSERT = 0x0020,
    INPUT_QUICK_EDIT = 0x0040,
    INPUT_EXTENDED_FLAGS = 0x0080,
};

void write_sequence(HANDLE handle, const wchar_t* text, DWORD length) {
    DWORD mode = 0;
    if (!GetConsoleMode(handle, &mode)) return;
    SetConsoleMode(handle, mode | ENABLE_PROCESSED_OUTPUT | OUTPUT_VIRTUAL_TERMINAL);
    DWORD written = 0;
    WriteConsoleW(handle, text, length, &written, nullptr);
    SetConsoleMode(handle, mode);
}

void give_back() {
    if (!started || given_back) return;
    given_back = true;
    SetConsoleActiveScreenBuffer(original);
    write_sequence(original, L"\x1b[?1049l", 8);
    SetConsoleMode(original, saved_output_mode);
    // Quick edit and insert come back only with the flag that says they are there.
    const bool extended = (saved_input_mode & (INPUT_QUICK_EDIT | INPUT_INSERT)) != 0;
    SetConsoleMode(input, saved_input_mode | (extended ? DWORD{INPUT_EXTENDED_FLAGS} : DWORD{0}));
    CloseHandle(own);
}

void give_back_at_exit() { give_back(); }

// Ctrl+C ends as SIGINT does on Linux, Ctrl+Break as SIGBREAK, the window
// closed (or the session ending) as a hang-up; never during a save
// (save_guard.h). It comes in on a thread of its own.
BOOL WINAPI on_control(DWORD event) {
    save_guard_hold();
    give_back();
    const int code = event == CTRL_C_EVENT       ? EXIT_SIGNAL_BASE + 2
                     : event == CTRL_BREAK_EVENT ? EXIT_SIGNAL_BASE + 21
                                                 : EXIT_SIGNAL_BASE + 1;
    std::fflush(stdout);
    ExitProcess(static_cast<UINT>(code));
}

LONG WINAPI on_crash(EXCEPTION_POINTERS*) {
    give_back();
    return EXCEPTION_CONTINUE_SEARCH;
}

[[noreturn]] void no_console(const char* why) {
    std::fprintf(stderr, "pelkocfg: %s\n", why);
    std::exit(EXIT_NO_TERMINAL);
}

// The buffer and its window at 80x25: the window first, as a buffer may not
// be smaller than its window.
void size_own_buffer() {
    SMALL_RECT window = {0, 0, SCREEN_COLUMNS - 1, SCREEN_ROWS - 1};
    SetConsoleWindowInfo(own, TRUE, &window);
    SetConsoleScreenBufferSize(own, COORD{SCREEN_COLUMNS, SCREEN_ROWS});
    SetConsoleWindowInfo(own, TRUE, &window);
}

wchar_t glyph(uint8_t code) {
    // NUL shows as a blank, as on a PC.
    return code == 0 ? L' ' : static_cast<wchar_t>(cp437_to_unicode(code));
}

}  // namespace

void without_mouse() { mouse_wanted = false; }
bool mouse_on() { return mouse_wanted; }
HANDLE input_handle() { return input; }

void start() {
    if (started) return;
    input = GetStdHandle(STD_INPUT_HANDLE);
    original = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!GetConsoleMode(input, &saved_input_mode) || !GetConsoleMode(original, &saved_output_mode))
        no_console("the interactive mode needs a console on standard input and output");
    own = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (own == INVALID_HANDLE_VALUE) no_console("cannot make a screen buffer of the console");
    cell_page_clear(&cells);
    started = true;
    std::atexit(give_back_at_exit);
    SetUnhandledExceptionFilter(on_crash);
    SetConsoleCtrlHandler(on_control, TRUE);
    write_sequence(original, L"\x1b[?1049h", 8);
    size_own_buffer();
    SetConsoleActiveScreenBuffer(own);
    // Quick edit would take the left button for a selection.
    DWORD mode = INPUT_EXTENDED_FLAGS | ENABLE_WINDOW_INPUT | ENABLE_PROCESSED_INPUT;
    mode |= mouse_wanted ? ENABLE_MOUSE_INPUT : saved_input_mode & INPUT_QUICK_EDIT;
    SetConsoleMode(input, mode);
}

void end_of_input() { std::exit(EXIT_END_OF_INPUT); }

CellPage* page() { return &cells; }

void notice(const char* const* wordings) {
    host_notice = wordings;
    page_changed = true;
}

void notice_done() {
    if (host_notice == nullptr) return;
    host_notice = nullptr;
    page_changed = true;
}

void changed() { page_changed = true; }

void cursor_shape(uint16_t new_shape) {
    shape = new_shape;
    cursor_changed = true;
}

void cursor_position(uint8_t row, uint8_t column) {
    cursor_row = row;
    cursor_column = column;
    cursor_changed = true;
}

namespace {

// The window's size in cells, at most the page's.
void window_size(int* rows, int* columns) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    *rows = SCREEN_ROWS;
    *columns = SCREEN_COLUMNS;
    if (!GetConsoleScreenBufferInfo(own, &info)) return;
    const int window_rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    const int window_columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (window_rows > 0 && window_rows < *rows) *rows = window_rows;
    if (window_columns > 0 && window_columns < *columns) *columns = window_columns;
}

uint16_t cell_of(const CellPage& page, int row, int column) {
    const int at = (row * SCREEN_COLUMNS + column) * 2;
    return static_cast<uint16_t>(page.bytes[at] | page.bytes[at + 1] << 8);
}

}  // namespace

bool flush() {
    if (!started) return false;
    int rows = 0, columns = 0;
    window_size(&rows, &columns);
    if (rows != shown_rows || columns != shown_columns) {
        shown_rows = rows;
        shown_columns = columns;
        all_to_draw = true;
        page_changed = true;
    }
    if (!page_changed && !cursor_changed) return false;
    // As the terminal host composes it: the view, its notice, its cursor.
    const CursorWish cursor = {(shape & CURSOR_SHAPE_HIDDEN_BIT) == 0, cursor_row, cursor_column};
    view = choose_view(cells, rows, columns, cursor, view, host_notice != nullptr);
    CursorWish shown_cursor;
    compose_view(cells, view, rows, columns, cursor, &wanted, &shown_cursor, host_notice);
    bool drew = false;
    int top = rows, bottom = -1, left = columns, right = -1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            if (!all_to_draw && cell_of(wanted, row, column) == cell_of(shown, row, column)) continue;
            if (row < top) top = row;
            if (row > bottom) bottom = row;
            if (column < left) left = column;
            if (column > right) right = column;
        }
    // One write for the box of the cells that changed.
    if (bottom >= 0) {
        static CHAR_INFO box[SCREEN_CELLS];
        const int width = right - left + 1, height = bottom - top + 1;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) {
                const int at = ((top + row) * SCREEN_COLUMNS + left + column) * 2;
                CHAR_INFO& cell = box[row * width + column];
                cell.Char.UnicodeChar = glyph(wanted.bytes[at]);
                cell.Attributes = wanted.bytes[at + 1];
                shown.bytes[at] = wanted.bytes[at];
                shown.bytes[at + 1] = wanted.bytes[at + 1];
            }
        SMALL_RECT region = {static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(right),
                             static_cast<SHORT>(bottom)};
        WriteConsoleOutputW(own, box, COORD{static_cast<SHORT>(width), static_cast<SHORT>(height)},
                            COORD{0, 0}, &region);
        drew = true;
    }
    all_to_draw = false;
    page_changed = false;
    if (cursor_changed || drew) {
        // Shown only where the core shows it, in the fields, and in sight.
        const CONSOLE_CURSOR_INFO info = {25, shown_cursor.visible};
        SetConsoleCursorInfo(own, &info);
        if (shown_cursor.visible)
            SetConsoleCursorPosition(
                own, COORD{static_cast<SHORT>(shown_cursor.column), static_cast<SHORT>(shown_cursor.row)});
        cursor_changed = false;
        drew = true;
    }
    return drew;
}

}  // namespace console
