/*
 * Plays a case's script to the terminal host in a pseudo-terminal and gathers what it leaves
 * behind. Each script word becomes the bytes an xterm would send, followed by a pause. The picture
 * is taken not from the terminal's output but from cells.bin, which the runner writes as it exits,
 * so it is read only after the wait.
 */
#include "terminal_case.h"

#include <signal.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "platform/keyboard.h"
#include "tests/support/mouse_report.h"
#include "tests/support/mouse_words.h"
#include "tests/support/pty_process.h"

namespace {

// Serves both as the program's ESCDELAY and as the base of the pause after Esc, which keeps the
// two in step.
const int ESC_DELAY_MS = 20;

// What an xterm sends for the keys the scripts use.
std::string xterm_bytes(uint16_t key) {
    static const char* const function_keys[] = {"\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",
                                                "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~"};
    switch (key) {
        case KEY_ENTER:
            return "\r";
        case KEY_ESC:
            return "\x1b";
        case KEY_BACKSPACE:
            return "\x7f";
        case KEY_DOWN:
            return "\x1b[B";
        case KEY_UP:
            return "\x1b[A";
    }
    // The table is indexed by the distance from SCAN_F1, so F5 takes entry 4, "\x1b[15~".
    if (key_char(key) == 0 && key_scan(key) >= SCAN_F1 && key_scan(key) <= SCAN_F8)
        return function_keys[key_scan(key) - SCAN_F1];
    if (key_char(key) >= 0x20 && key_char(key) < 0x7F)
        return std::string(1, static_cast<char>(key_char(key)));
    throw std::invalid_argument("no xterm bytes for this key");
}

// A mouse word as an xterm sends it in 1006's form: a press and its
// release, or a report for each notch of the wheel.
std::string mouse_bytes(uint16_t word) {
    if (script_press(word)) {
        const int row = script_press_row(word), column = script_press_column(word);
        return sgr_mouse_report(0, row, column, 'M') + sgr_mouse_report(0, row, column, 'm');
    }
    std::string bytes;
    // The sign picks the wheel's direction and the size the number of reports: -2 gives two of
    // button 64, 3 gives three of button 65.
    const int notches = script_notches(word);
    for (int i = 0; i < (notches < 0 ? -notches : notches); ++i)
        bytes += sgr_mouse_report(notches < 0 ? 64 : 65, 1, 1, 'M');
    return bytes;
}

}  // namespace

TerminalResult run_on_terminal_host(const DosCase& c, bool ends_by_itself) {
    TempDir dir(false);
    if (c.file) write_file(dir / "PELKO.COM", *c.file, c.read_only ? 0444 : 0644);
    PtyOptions options;
    options.directory = dir.path();
    options.environment = {"ESCDELAY=" + std::to_string(ESC_DELAY_MS)};
    std::vector<std::string> argv = {TERMINAL_RUNNER, dir / "cells.bin"};
    if (c.mouse != MOUSE_SCRIPTED) argv.push_back("--no-mouse");
    if (!c.arguments.empty()) argv.push_back(c.arguments);

    PtyProcess program(argv, options);
    program.settle(100, 3000);
    // Esc is followed by 60 ms, three times ESCDELAY, and any other word by 2 ms.
    for (uint16_t key : c.keys) {
        program.send(script_mouse(key) ? mouse_bytes(key) : xterm_bytes(key));
        // A lone Esc is told from a sequence by the pause after it.
        usleep((key == KEY_ESC ? 3 * ESC_DELAY_MS : 2) * 1000);
    }
    TerminalResult result;
    if (!ends_by_itself) {
        program.settle(500, 10000);
        program.signal(SIGTERM);
    }
    result.code = program.wait_exit(10000);
    Bytes cells = path_exists(dir / "cells.bin") ? read_file(dir / "cells.bin") : Bytes();
    // Only a whole dump, two pictures of 4000 bytes, is split; otherwise both stay empty.
    if (cells.size() == 8000) {
        result.video.assign(cells.begin(), cells.begin() + 4000);
        result.shown.assign(cells.begin() + 4000, cells.end());
    }
    if (path_exists(dir / "PELKO.COM")) result.file = read_file(dir / "PELKO.COM");
    return result;
}
