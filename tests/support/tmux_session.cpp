#include "tests/support/tmux_session.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
    return out;
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}

}  // namespace

bool TmuxSession::available() { return system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::vector<std::string>& argv, const TmuxOptions& options) {
    if (!available()) throw std::runtime_error("tmux is not installed");
    socket = file("socket");
    write_text(file("tmux.conf"),
               "set -g status off\n"
               "set -g default-terminal tmux-256color\n"
               "set -g history-limit 0\n");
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
                   "; export TERM\n"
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
    tmux("-f " + quote(file("tmux.conf")) + " new-session -d -s main -x " + std::to_string(options.columns) +
         " -y " + std::to_string(options.rows) + " " + quote("sh " + quote(file("run.sh"))));
    tmux("wait-for -S go");
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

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

std::string TmuxSession::screen() const { return tmux("capture-pane -p -N -t main"); }

std::string TmuxSession::screen_with_attributes() const { return tmux("capture-pane -p -N -e -t main"); }

std::vector<std::string> TmuxSession::rows() const {
    std::vector<std::string> out;
    std::istringstream in(screen());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

bool TmuxSession::wait_for(const std::string& text, int timeout_ms) const {
    for (int waited = 0; waited <= timeout_ms; waited += 20) {
        if (screen().find(text) != std::string::npos) return true;
        usleep(20000);
    }
    return false;
}

void TmuxSession::resize(int columns, int rows_count) {
    tmux("resize-window -t main -x " + std::to_string(columns) + " -y " + std::to_string(rows_count));
}

void TmuxSession::signal(int signo) {
    std::ifstream in(file("pid"));
    pid_t pid = 0;
    if (in >> pid && pid > 0) kill(pid, signo);
}

int TmuxSession::wait_exit(int timeout_ms) {
    for (int waited = 0; waited <= timeout_ms; waited += 20) {
        std::ifstream in(file("code"));
        int code;
        if (in >> code) return code;
        usleep(20000);
    }
    return -1;
}

bool TmuxSession::modes_restored() const {
    std::ifstream before(file("before")), after(file("after"));
    std::string a, b;
    return std::getline(before, a) && std::getline(after, b) && !a.empty() && a == b;
}
