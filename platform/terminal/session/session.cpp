#include "platform/terminal/session/session.h"

#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/common/hex_escape.h"
#include "platform/terminal/render/exit_screen.h"
#include "platform/terminal/session/display.h"
#include "platform/terminal/session/locale.h"
#include "platform/terminal/session/output.h"
#include "platform/terminal/session/signals.h"

namespace terminal {
namespace {

const int HANGUP_WAIT_MS = 200;

bool started = false;
bool stopped = false;
bool mouse_wanted = true;
TerminalCaps caps;
GlyphTable glyphs;
termios saved_input;
termios saved_output;
bool output_is_other_terminal = false;
// What gives the terminal back (sgr0, cnorm, rmcup and the rest), ready for a
// handler to send: made once before the handlers go in and never changed, so
// it is as long as the entry's own strings make it.
std::string reset_text;
const char* reset_bytes = "";
size_t reset_length = 0;

void restore_modes() {
    // At once: waiting for output to drain could wait for ever.
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_input);
    if (output_is_other_terminal) tcsetattr(STDOUT_FILENO, TCSANOW, &saved_output);
}

void emergency_restore() {
    restore_modes();
    output_send_now(reset_bytes, reset_length);
}

[[noreturn]] void no_terminal(const std::string& why) {
    std::fprintf(stderr, "pelkocfg: %s\n", why.c_str());
    std::exit(EXIT_NO_TERMINAL);
}

// Outside text shown as it is where it is printable, so that it cannot act
// on the terminal the message goes to.
std::string escaped(const char* text) {
    std::string out;
    for (const char* c = text; *c != 0; ++c) {
        unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += *c;
        } else {
            char hex[HEX_ESCAPE_SIZE];
            hex_escape(byte, hex);
            out.append(hex, sizeof hex);
        }
    }
    return out;
}

[[noreturn]] void unusable_terminal_type(CapsResult why) {
    const char* type = getenv("TERM");
    const char* reason = why == CAPS_NO_ENTRY               ? "no terminfo entry for it"
                         : why == CAPS_NO_CURSOR_ADDRESSING ? "it cannot address the cursor"
                                                            : "it cannot clear the screen";
    no_terminal("cannot use the terminal type \"" + escaped(type != nullptr ? type : "") + "\": " + reason);
}

// Bytes as typed: no echo, no line editing, no CR/LF or flow-control
// translation, on input or output; the interrupt keys still send their signals.
void set_program_modes() {
    termios modes = saved_input;
    modes.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | INPCK | PARMRK | BRKINT);
    modes.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
    modes.c_lflag |= ISIG;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    if (!output_is_other_terminal) modes.c_oflag &= ~ONLCR;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    if (output_is_other_terminal) {
        termios output = saved_output;
        output.c_oflag &= ~ONLCR;
        tcsetattr(STDOUT_FILENO, TCSANOW, &output);
    }
}

bool line_set_used() { return glyphs.charset == CHARSET_TABLE; }

bool mouse_used() { return mouse_wanted && !caps.mouse_on.empty(); }

// The character sets as the entry sets them up, in UTF-8 too, so that
// Ctrl+L puts right what other output may have changed; bracketed paste;
// the mouse's reports.
std::string modes_sequence() { return caps.enacs + caps.paste_on + (mouse_used() ? caps.mouse_on : ""); }

std::string leave_sequence() {
    return caps.sgr0 + caps.cnorm + caps.paste_off + (mouse_used() ? caps.mouse_off : "") +
           (line_set_used() ? caps.rmacs : "") + caps.rmcup;
}

void save_modes() {
    tcgetattr(STDIN_FILENO, &saved_input);
    tcgetattr(STDOUT_FILENO, &saved_output);
}

// keep_screen: leave the final screen readable at the shell prompt (a
// normal end); a signal or a lost terminal just gives the terminal back.
void stop(bool keep_screen) {
    if (!started || stopped) return;
    stopped = true;
    std::string text = leave_sequence();
    if (keep_screen) {
        // Without an alternate screen the drawing is still there: start afresh.
        if (caps.rmcup.empty()) text += caps.clear;
        text += exit_screen_text(*display_page(), caps, glyphs, display_columns());
    }
    // A signal while the terminal does not take it: give it back at once.
    if (!output_send(text)) output_send_now(reset_bytes, reset_length);
    restore_modes();
    signals_restore();
}

void at_exit() { stop(true); }

[[noreturn]] void end_by_signal(int signo) {
    if (started && !stopped) {
        stopped = true;
        emergency_restore();
        signals_restore();
    }
    // Out of the handler, so the program's own exit handlers still run;
    // none of them writes to the terminal any more.
    std::exit(EXIT_SIGNAL_BASE + signo);
}

// Ctrl+Z: the terminal as it was before, until the shell continues the
// program. At once, whatever the terminal does: output it has not taken is
// dropped, and the screen is drawn again after fg.
void suspend() {
    const std::string leave = leave_sequence();
    output_send_now(leave.data(), leave.size());
    if (int signo = signals_end_signal()) end_by_signal(signo);
    restore_modes();
    signals_stop_here();
    signals_take_continue();
    save_modes();  // the shell's modes now are the ones to give back
    set_program_modes();
    display_restart();
}

bool same_terminal(int a, int b) {
    struct stat sa, sb;
    return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_rdev == sb.st_rdev;
}

}  // namespace

void session_open(const SessionSettings& settings) { mouse_wanted = settings.mouse; }

bool session_mouse_reporting() { return started && mouse_used(); }

void session_start() {
    if (started) return;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        no_terminal("the interactive mode needs a terminal on standard input and output");
    if (tcgetattr(STDIN_FILENO, &saved_input) != 0 || tcgetattr(STDOUT_FILENO, &saved_output) != 0)
        no_terminal("cannot read the terminal's settings");
    output_is_other_terminal = !same_terminal(STDIN_FILENO, STDOUT_FILENO);
    // A terminal type the host cannot use is found before anything changes.
    CapsResult loaded = caps_load(nullptr, &caps);
    if (loaded != CAPS_OK) unusable_terminal_type(loaded);
    glyphs = locale_glyphs(caps);
    if (!signals_open()) no_terminal("cannot set up the signal handling");
    reset_text = leave_sequence();
    reset_bytes = reset_text.data();
    reset_length = reset_text.size();
    std::fflush(stdout);
    output_open();
    started = true;
    std::atexit(at_exit);
    signals_install(emergency_restore);
    set_program_modes();
    display_start(&caps, &glyphs, caps.smcup, modes_sequence());
}

const TerminalCaps& session_caps() { return caps; }

int session_event_fd() { return signals_event_fd(); }

bool session_events_pending() { return signals_pending(); }

void session_handle_events() {
    signals_drain();
    if (int signo = signals_end_signal()) end_by_signal(signo);
    if (signals_take_suspend()) suspend();
    // Stopped and continued from outside: the shell may have changed anything.
    if (signals_take_continue()) {
        set_program_modes();
        display_restart();
    }
    if (signals_take_resize()) display_resize();
}

void session_end_of_input() {
    // A closed terminal also sends SIGHUP, a moment after input ends: report that.
    pollfd event = {signals_event_fd(), POLLIN, 0};
    poll(&event, 1, HANGUP_WAIT_MS);  // returns early for the signal, or is cut short by it
    session_handle_events();
    stop(false);
    std::exit(EXIT_END_OF_INPUT);
}

}  // namespace terminal
