/*
 * Runs a program in a private tmux server and turns what tmux shows into strings and cells. The
 * constructor writes a configuration and a shell script into the scratch directory, opens a
 * detached session on the script, and then releases it through a tmux wait channel. The script
 * leaves the program's pid, exit code and terminal modes in files there, which signal, wait_exit
 * and modes_restored read back. Keys, text and screen queries are tmux commands sent through
 * tmux(), which passes one line to the shell, so outside text has to go through quote first.
 */
#include "tests/support/tmux_session.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

// Inside single quotes the shell leaves everything alone except the quote itself, so that one
// closes the string, stands escaped, and opens it again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The command's exit status is dropped, so callers notice a failure by an empty or unexpected
// result.
std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    // pclose waits for the shell to end, so one tmux command has finished before the next is sent.
    pclose(p);
    return out;
}

// The whole NAME=value is quoted as one word, so a value with spaces stays in one piece: export
// 'A=b c'.
std::string exports(const std::vector<std::string>& settings) {
    std::string out;
    for (const std::string& setting : settings) out += "export " + quote(setting) + "\n";
    return out;
}

// The stream is flushed and closed on return, so tmux and the shell find the file complete.
void write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}

// Parameters act in order on the state left by earlier sequences, and what they don't name stays
// as it was: 1;33 adds bold and sets foreground 3.
void apply_sgr(const std::vector<int>& p, ShownCell* s) {
    for (size_t i = 0; i < p.size(); ++i) {
        int v = p[i];
        // A reset drops everything set so far, yet later parameters of the same sequence still
        // apply, as in 0;7.
        if (v == 0) *s = ShownCell();
        if (v == 1) s->bold = true;
        if (v == 2) s->dim = true;
        if (v == 4) s->underline = true;
        if (v == 5) s->blink = true;
        if (v == 7) s->reverse = true;
        if (v >= 30 && v <= 37) s->foreground = v - 30;
        // The bright colours follow the eight plain ones, so 91 becomes 9.
        if (v >= 90 && v <= 97) s->foreground = v - 90 + 8;
        if (v >= 40 && v <= 47) s->background = v - 40;
        if (v >= 100 && v <= 107) s->background = v - 100 + 8;
        // The default colours are stored as -1, outside the palette's own numbers.
        if (v == 39) s->foreground = -1;
        if (v == 49) s->background = -1;
        // In 38;5;n the last two numbers belong to the colour and must be skipped. Otherwise
        // 38;5;1 would also turn on blink and bold.
        if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
            (v == 38 ? s->foreground : s->background) = p[i + 2];
            i += 2;
        }
    }
}

// What the line-drawing set shows for a character, as tmux draws it on a
// UTF-8 terminal; the character itself where the set has nothing else.
std::string line_drawing(char c) {
    static const struct {
        char name;
        const char* glyph;
    } set[] = {
        {'j', "\u2518"}, {'k', "\u2510"}, {'l', "\u250c"}, {'m', "\u2514"}, {'n', "\u253c"}, {'q', "\u2500"},
        {'t', "\u251c"}, {'u', "\u2524"}, {'v', "\u2534"}, {'w', "\u252c"}, {'x', "\u2502"}, {'`', "\u25c6"},
        {'a', "\u2592"}, {'f', "\u00b0"}, {'g', "\u00b1"}, {'~', "\u00b7"}, {',', "\u2190"}, {'+', "\u2192"},
        {'.', "\u2193"}, {'-', "\u2191"}, {'0', "\u2588"}, {'h', "\u2591"}, {'y', "\u2264"}, {'z', "\u2265"},
        {'{', "\u03c0"}, {'|', "\u2260"}, {'}', "\u00a3"},
    };
    for (const auto& entry : set)
        if (entry.name == c) return entry.glyph;
    return std::string(1, c);
}

}  // namespace

// There is one row from the start and another after each newline, so "a\nb\n" gives three rows,
// the last one empty. Attributes and the line-drawing state carry over from row to row.
std::vector<std::vector<ShownCell>> parse_capture(const std::string& text) {
    std::vector<std::vector<ShownCell>> rows(1);
    ShownCell state;
    bool line_set = false;  // tmux marks line-drawing cells with SO and SI
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            rows.emplace_back();
            ++i;
        } else if (c == 0x0e || c == 0x0f) {
            line_set = c == 0x0e;
            ++i;
        } else if (c == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
            // The first letter ends the sequence. If none follows, parsing stops and the rows read
            // so far are returned.
            size_t end = text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
            if (end == std::string::npos) break;
            if (text[end] == 'm') {
                std::vector<int> p;
                std::string digits = text.substr(i + 2, end - i - 2);
                size_t at = 0;
                // The body runs at least once, so an empty list, ESC[m, gives the single parameter
                // 0, a reset. For "1;33" the first pass takes "1" and moves to index 2, the second
                // takes "33" and ends.
                do {
                    size_t semicolon = digits.find(';', at);
                    p.push_back(atoi(digits.substr(at, semicolon - at).c_str()));
                    at = semicolon == std::string::npos ? semicolon : semicolon + 1;
                } while (at != std::string::npos);
                apply_sgr(p, &state);
            }
            // Sequences that end in another letter than m are skipped without effect.
            i = end + 1;
        } else {
            // The lead byte tells the length of the UTF-8 character: 0xE2 means three bytes, which
            // become one cell.
            size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            ShownCell cell = state;
            cell.glyph = line_set && c < 0x80 ? line_drawing(text[i]) : text.substr(i, length);
            rows.back().push_back(cell);
            i += length;
        }
    }
    return rows;
}

bool TmuxSession::available() { return system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::vector<std::string>& argv, const TmuxOptions& options) {
    if (!available()) throw std::runtime_error("tmux is not installed");
    // A socket of its own in the scratch directory keeps this server apart from any tmux the user
    // runs.
    socket = file("socket");
    // Without a status line the pane gets all the rows asked for.
    write_text(file("tmux.conf"),
               "set -g status off\n"
               "set -g default-terminal tmux-256color\n"
               "set -g history-limit 0\n");
    // The script's traps run ":" instead of ignoring the signals, because a child gets the default
    // action back for a trapped signal but would inherit an ignored one.
    std::string command;
    for (const std::string& a : argv) command.append(" ").append(quote(a));
    // The shell survives the signals the program gets, records what the
    // program left behind, then waits to be captured.
    write_text(file("run.sh"),
               "trap : INT TERM HUP QUIT\n"
               "tmux -S " +
                   quote(socket) +
                   " wait-for go\n"
                   "TERM=" +
                   quote(options.term) +
                   "; export TERM\n" + exports(options.environment) +
                   "stty -g > " +
                   quote(file("before")) + "\n" +
                   (options.directory.empty() ? "" : "cd " + quote(options.directory) + "\n") +
                   "sh -c 'echo $$ > \"$0\"; exec \"$@\"' " + quote(file("pid")) + command +
                   "\n"
                   "code=$?\n"
                   "stty -g > " +
                   quote(file("after")) +
                   "\n"
                   "echo $code > " +
                   quote(file("code.tmp")) +
                   "\n"
                   "mv " +
                   quote(file("code.tmp")) + " " + quote(file("code")) +
                   "\n"
                   "exec sleep 100000\n");
    // Two shells read this line, so the script's path is quoted twice: the inner quotes are for
    // the shell tmux starts, the outer ones for the shell of popen.
    tmux("-f " + quote(file("tmux.conf")) + " new-session -d -s main -x " + std::to_string(options.columns) +
         " -y " + std::to_string(options.rows) + " " + quote("sh " + quote(file("run.sh"))));
    if (options.record_output) tmux("pipe-pane -O -t main " + quote("cat > " + quote(file("output"))));
    // The recording pipe is in place before this wakes the script. tmux remembers the wake-up if
    // the script isn't waiting yet.
    tmux("wait-for -S go");
}

// This runs before the members are destroyed, so the socket still exists and the pane's processes
// are told to end before the directory goes.
TmuxSession::~TmuxSession() { tmux("kill-server"); }

// Error text is discarded, so a failed command gives an empty string.
std::string TmuxSession::tmux(const std::string& arguments) const {
    return run("LANG=C.UTF-8 tmux -u -S " + quote(socket) + " " + arguments + " 2>/dev/null");
}

std::string TmuxSession::file(const std::string& name) const { return dir / name; }

void TmuxSession::keys(const std::vector<std::string>& names) {
    std::string arguments;
    for (const std::string& n : names) arguments.append(" ").append(quote(n));
    tmux("send-keys -t main" + arguments);
}

void TmuxSession::type(const std::string& text) { tmux("send-keys -t main -l " + quote(text)); }

// "--" lets the text begin with a dash, -r keeps line feeds from becoming carriage returns, and -d
// drops the buffer afterwards.
void TmuxSession::paste(const std::string& text) {
    tmux("set-buffer -b pasted -- " + quote(text));
    tmux("paste-buffer -p -r -d -b pasted -t main");
}

std::string TmuxSession::screen() const { return tmux("capture-pane -p -N -t main"); }

std::string TmuxSession::screen_with_attributes() const { return tmux("capture-pane -p -N -e -t main"); }

// getline takes the newline after the last row as its end, so no empty row follows, unlike in
// parse_capture.
std::vector<std::string> TmuxSession::rows() const {
    std::vector<std::string> out;
    std::istringstream in(screen());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

ShownCursor TmuxSession::cursor() const {
    ShownCursor c;
    std::istringstream in(tmux("display-message -p -t main '#{cursor_y} #{cursor_x} #{cursor_flag}'"));
    int visible = 0;
    if (in >> c.row >> c.column >> visible) c.visible = visible != 0;
    return c;
}

// Both flags must be set: "10" or "01" counts as no reporting.
bool TmuxSession::mouse_reporting() const {
    return tmux("display-message -p -t main '#{mouse_standard_flag}#{mouse_sgr_flag}'") == "11\n";
}

// Looks every 20 ms, and at least once even with a time-out of 0. Just the sleeps are counted, not
// the time tmux takes. The text must lie within one row, since a newline separates rows.
bool TmuxSession::wait_for(const std::string& text, int timeout_ms) const {
    for (int waited = 0; waited <= timeout_ms; waited += 20) {
        if (screen().find(text) != std::string::npos) return true;
        usleep(20000);
    }
    return false;
}

std::string TmuxSession::pane_tty() const {
    std::string name = tmux("display-message -p -t main '#{pane_tty}'");
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

// An empty answer gives 0, which is no server's pid.
pid_t TmuxSession::server_pid() const {
    return static_cast<pid_t>(atol(tmux("display-message -p '#{pid}'").c_str()));
}

std::string TmuxSession::output() const {
    std::ifstream in(file("output"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TmuxSession::resize(int columns, int rows_count) {
    tmux("resize-window -t main -x " + std::to_string(columns) + " -y " + std::to_string(rows_count));
}

// The script's inner sh writes its own pid and then becomes the program through exec, so the
// number is the program's. Until that file can be read, no signal is sent.
void TmuxSession::signal(int signo) {
    std::ifstream in(file("pid"));
    pid_t pid = 0;
    if (in >> pid && pid > 0) kill(pid, signo);
}

// The script renames code.tmp to code once it is written, so a half-written number can't be read.
// The modes are recorded before that, so modes_restored can be asked once this has returned a
// code.
int TmuxSession::wait_exit(int timeout_ms) {
    for (int waited = 0; waited <= timeout_ms; waited += 20) {
        std::ifstream in(file("code"));
        int code;
        if (in >> code) return code;
        usleep(20000);
    }
    return -1;
}

// An empty first line counts as failure, so two failed stty calls don't pass as equal modes.
bool TmuxSession::modes_restored() const {
    std::ifstream before(file("before")), after(file("after"));
    std::string a, b;
    return std::getline(before, a) && std::getline(after, b) && !a.empty() && a == b;
}
