#include "platform/terminal/terminal_session.h"

#include <curses.h>
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal/exit_screen.h"
#include "platform/terminal/terminal_display.h"

namespace terminal {
namespace {

const int HANGUP_WAIT_MS = 200;
const int end_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
const int handled_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH};
const int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
enum { HANDLED_COUNT = sizeof handled_signals / sizeof handled_signals[0] };

bool started = false;
bool stopped = false;
SCREEN* screen = nullptr;
ColourDepth depth = COLOURS_NONE;
bool alternate_screen = false;
termios saved_input;
termios saved_output;
bool output_is_other_terminal = false;
struct sigaction previous_actions[HANDLED_COUNT];
bool handler_installed[HANDLED_COUNT];
int event_pipe[2] = {-1, -1};
volatile sig_atomic_t pending_end_signal = 0;
volatile sig_atomic_t pending_resize = 0;
// Sent by the signal handler when it must give the terminal back itself.
char emergency_reset[256];
size_t emergency_reset_length = 0;

void emergency_restore() {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_input);
    if (output_is_other_terminal) tcsetattr(STDOUT_FILENO, TCSANOW, &saved_output);
    if (emergency_reset_length > 0) {
        ssize_t ignored = write(STDOUT_FILENO, emergency_reset, emergency_reset_length);
        (void)ignored;
    }
}

// Only notes the signal: the input wait acts on it outside the handler. A
// second end signal means the program is not getting there, so the handler
// restores the terminal with async-signal-safe calls and ends at once.
void on_signal(int signo) {
    int saved_errno = errno;
    if (signo == SIGWINCH) {
        pending_resize = 1;
    } else if (pending_end_signal == 0) {
        pending_end_signal = signo;
    } else {
        emergency_restore();
        _exit(EXIT_SIGNAL_BASE + signo);
    }
    char byte = 0;
    ssize_t ignored = write(event_pipe[1], &byte, 1);
    (void)ignored;
    errno = saved_errno;
}

// A crash still gives the terminal back, then goes on as the crash it is.
void on_crash(int signo) {
    emergency_restore();
    raise(signo);  // the handler was reset to the default action on entry
}

void install_crash_handlers() {
    for (int signo : crash_signals) {
        struct sigaction previous;
        // Leave a handler someone else set (a sanitizer's, say) alone.
        if (sigaction(signo, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL) continue;
        struct sigaction action = {};
        action.sa_handler = on_crash;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigaction(signo, &action, nullptr);
    }
}

bool is_end_signal(int signo) {
    for (int s : end_signals)
        if (s == signo) return true;
    return false;
}

void install_handlers() {
    for (int i = 0; i < HANDLED_COUNT; ++i) {
        int signo = handled_signals[i];
        sigaction(signo, nullptr, &previous_actions[i]);
        // A signal the caller chose to ignore (nohup, say) stays ignored.
        if (is_end_signal(signo) && previous_actions[i].sa_handler == SIG_IGN) continue;
        struct sigaction action = {};
        action.sa_handler = on_signal;
        sigemptyset(&action.sa_mask);
        for (int s : handled_signals) sigaddset(&action.sa_mask, s);
        action.sa_flags = SA_RESTART;
        handler_installed[i] = sigaction(signo, &action, nullptr) == 0;
    }
}

void restore_handlers() {
    for (int i = 0; i < HANDLED_COUNT; ++i)
        if (handler_installed[i]) sigaction(handled_signals[i], &previous_actions[i], nullptr);
}

[[noreturn]] void no_terminal(const char* why) {
    std::fprintf(stderr, "pelkocfg: %s\n", why);
    std::exit(EXIT_NO_TERMINAL);
}

[[noreturn]] void unknown_terminal_type() {
    const char* type = getenv("TERM");
    no_terminal((std::string("cannot use the terminal type \"") + (type ? type : "") + "\"").c_str());
}

// Glyphs go out as UTF-8 whatever the locale says, as terminals expect today.
void use_utf8() {
    setlocale(LC_CTYPE, "");
    if (strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    if (setlocale(LC_CTYPE, "C.UTF-8") == nullptr) setlocale(LC_CTYPE, "en_US.UTF-8");
}

const char* capability(const char* name) {
    char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

// A capability as bytes to write ourselves: its "$<n>" delays dropped, as
// no terminal today needs them.
std::string capability_text(const char* name) {
    std::string text;
    const char* value = capability(name);
    for (const char* c = value; c != nullptr && *c != 0; ++c) {
        const char* end = c[0] == '$' && c[1] == '<' ? strchr(c, '>') : nullptr;
        if (end != nullptr)
            c = end;
        else
            text += *c;
    }
    return text;
}

void prepare_emergency_reset() {
    std::string reset;
    for (const char* name : {"sgr0", "cnorm", "rmcup"}) reset += capability_text(name);
    if (reset.size() > sizeof emergency_reset) reset.clear();
    memcpy(emergency_reset, reset.data(), reset.size());
    emergency_reset_length = reset.size();
}

// Bytes as typed: no echo, no line editing, no CR/LF or flow-control
// translation; the interrupt keys still send their signals.
void set_input_modes() {
    raw();
    noecho();
    nonl();
    termios modes;
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | INPCK | PARMRK | BRKINT);
        modes.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
        modes.c_lflag |= ISIG;
        modes.c_cc[VMIN] = 1;
        modes.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    }
    def_prog_mode();
}

void set_up_colours() {
    depth = COLOURS_NONE;
    if (!has_colors() || start_color() != OK) return;
    if (COLORS >= 16 && COLOR_PAIRS > colour_pairs_needed(COLOURS_16))
        depth = COLOURS_16;
    else if (COLORS >= 8 && COLOR_PAIRS > colour_pairs_needed(COLOURS_8))
        depth = COLOURS_8;
    for (int pair = 1; pair <= colour_pairs_needed(depth); ++pair) {
        uint8_t foreground, background;
        pair_colours(pair, depth, &foreground, &background);
        init_pair(static_cast<short>(pair), foreground, background);
    }
}

void write_all(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// keep_screen: leave the final screen readable at the shell prompt (a
// normal end); a signal or a lost terminal just gives the terminal back.
void stop(bool keep_screen) {
    if (!started || stopped) return;
    stopped = true;
    std::fflush(stdout);
    std::string final_screen;
    if (keep_screen) final_screen = exit_screen_text(*display_buffer(), depth, COLS);
    std::string clear_text = alternate_screen ? "" : capability_text("clear");
    endwin();
    emergency_reset_length = 0;  // nothing left to reset
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_input);
    if (output_is_other_terminal) tcsetattr(STDOUT_FILENO, TCSADRAIN, &saved_output);
    if (keep_screen) {
        // Without an alternate screen the drawing is still there: start afresh.
        write_all(clear_text);
        write_all(final_screen);
    }
    restore_handlers();
}

void at_exit() { stop(true); }

bool same_terminal(int a, int b) {
    struct stat sa, sb;
    return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_rdev == sb.st_rdev;
}

}  // namespace

void session_start() {
    if (started) return;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        no_terminal("the interactive mode needs a terminal on standard input and output");
    if (tcgetattr(STDIN_FILENO, &saved_input) != 0 || tcgetattr(STDOUT_FILENO, &saved_output) != 0)
        no_terminal("cannot read the terminal's settings");
    output_is_other_terminal = !same_terminal(STDIN_FILENO, STDOUT_FILENO);
    if (pipe(event_pipe) != 0) no_terminal("cannot set up the signal handling");
    for (int fd : event_pipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    // A terminal type curses cannot use is found before anything changes.
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) unknown_terminal_type();
    del_curterm(cur_term);
    // Before curses starts, so that it leaves these signals to us.
    install_handlers();
    use_utf8();
    std::fflush(stdout);
    screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        restore_handlers();
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_input);
        unknown_terminal_type();
    }
    started = true;
    std::atexit(at_exit);
    set_input_modes();
    typeahead(-1);  // always finish an update, even with keys waiting
    scrollok(stdscr, FALSE);
    set_up_colours();
    alternate_screen = capability("rmcup") != nullptr;
    prepare_emergency_reset();
    install_crash_handlers();
    display_start(depth);
}

ColourDepth session_colour_depth() { return depth; }

int session_event_fd() { return event_pipe[0]; }

void session_handle_events() {
    char drain[64];
    while (read(event_pipe[0], drain, sizeof drain) > 0) {
    }
    if (pending_end_signal != 0) {
        int signo = pending_end_signal;
        stop(false);
        std::exit(EXIT_SIGNAL_BASE + signo);
    }
    if (pending_resize != 0) {
        pending_resize = 0;
        display_resize();
    }
}

void session_end_of_input() {
    // A closed terminal also sends SIGHUP, a moment after input ends: report that.
    pollfd event = {event_pipe[0], POLLIN, 0};
    poll(&event, 1, HANGUP_WAIT_MS);  // returns early for the signal, or is cut short by it
    session_handle_events();
    stop(false);
    std::exit(EXIT_END_OF_INPUT);
}

}  // namespace terminal
