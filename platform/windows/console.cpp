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

uint8_t cells[SCREEN_BYTES];
uint16_t shown[SCREEN_CELLS];
bool all_to_draw = true;
bool page_changed = true;
uint16_t shape = CURSOR_SHAPE_AFTER_MODE_SET;
uint8_t cursor_row = 0, cursor_column = 0;
bool cursor_changed = true;

enum : DWORD { OUTPUT_VIRTUAL_TERMINAL = 0x0004, INPUT_QUICK_EDIT = 0x0040, INPUT_EXTENDED_FLAGS = 0x0080 };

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
    SetConsoleMode(input, saved_input_mode);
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

uint16_t cell_at(int at) { return static_cast<uint16_t>(cells[2 * at] | cells[2 * at + 1] << 8); }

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
    for (int at = 0; at < SCREEN_BYTES; at += 2) {
        cells[at] = BLANK_CHAR;
        cells[at + 1] = BLANK_ATTRIBUTE;
    }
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

uint8_t* page() { return cells; }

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

bool flush() {
    if (!started) return false;
    bool drew = false;
    if (page_changed) {
        int top = SCREEN_ROWS, bottom = -1, left = SCREEN_COLUMNS, right = -1;
        for (int row = 0; row < SCREEN_ROWS; ++row)
            for (int column = 0; column < SCREEN_COLUMNS; ++column) {
                const int at = row * SCREEN_COLUMNS + column;
                if (!all_to_draw && cell_at(at) == shown[at]) continue;
                if (row < top) top = row;
                if (row > bottom) bottom = row;
                if (column < left) left = column;
                if (column > right) right = column;
            }
        if (bottom >= 0) {
            static CHAR_INFO box[SCREEN_CELLS];
            const int width = right - left + 1, height = bottom - top + 1;
            for (int row = 0; row < height; ++row)
                for (int column = 0; column < width; ++column) {
                    const int at = (top + row) * SCREEN_COLUMNS + left + column;
                    CHAR_INFO& cell = box[row * width + column];
                    cell.Char.UnicodeChar = glyph(cells[2 * at]);
                    cell.Attributes = cells[2 * at + 1];
                    shown[at] = cell_at(at);
                }
            SMALL_RECT region = {static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(right),
                                 static_cast<SHORT>(bottom)};
            WriteConsoleOutputW(own, box, COORD{static_cast<SHORT>(width), static_cast<SHORT>(height)},
                                COORD{0, 0}, &region);
            drew = true;
        }
        all_to_draw = false;
        page_changed = false;
    }
    if (cursor_changed) {
        // Shown only where the core shows it: in the fields.
        const CONSOLE_CURSOR_INFO info = {25, (shape & CURSOR_SHAPE_HIDDEN_BIT) == 0};
        SetConsoleCursorInfo(own, &info);
        SetConsoleCursorPosition(own, COORD{cursor_column, cursor_row});
        cursor_changed = false;
        drew = true;
    }
    return drew;
}

}  // namespace console
