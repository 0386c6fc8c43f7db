// A program run on a pseudo-terminal of our own, for tests and benchmarks:
// its output is read and shown on a terminal model, keys are written, and
// the terminal's modes can be compared before and after.
#pragma once
#include <sys/types.h>
#include <termios.h>

#include <string>
#include <memory>
#include <vector>

#include "tests/support/screen_model.h"

struct PtyOptions {
    int rows = 25;
    int columns = 80;
    std::string term = "xterm-256color";
    std::vector<std::string> environment;  // NAME=value, added to a small clean set
    std::string directory;                 // empty: the current one
    bool ignore_hangup = false;            // start the program with SIGHUP ignored
    bool latin1 = false;                   // the terminal reads ISO-8859-1, not UTF-8
    bool old_mouse = false;                // the terminal reports the mouse in mode 1000's old form only
};

class PtyProcess {
  public:
    PtyProcess(const std::vector<std::string>& argv, const PtyOptions& options = {});
    ~PtyProcess();
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    pid_t pid() const { return child; }
    void send(const std::string& bytes);
    // Sends bytes however many, reading the output whenever the terminal
    // takes no more, so that a program that draws while it reads never
    // waits on us, nor we on it.
    void send_reading(const std::string& bytes);
    // Reads until the screen shows text on one of its rows; false on time-out.
    bool wait_for(const std::string& text, int timeout_ms);
    // Reads until no output comes for quiet_ms; returns the bytes read.
    size_t settle(int quiet_ms, int timeout_ms);
    const std::string& output() const { return all_output; }
    // The terminal as the output so far leaves it (its top-left corner,
    // on a terminal larger than a model takes).
    ScreenModel& screen() { return *model; }
    const ScreenModel& screen() const { return *model; }
    // CLOCK_MONOTONIC milliseconds when output last arrived; -1 before any.
    long long last_output_ms() const { return last_output_at; }
    void resize(int rows, int columns);
    void signal(int signo);
    void hang_up();  // closes our side, as a closed terminal window does
    // The exit code, 128 + n when killed by signal n, or -1 on time-out.
    // Output is read meanwhile, unless the terminal is to look stalled.
    int wait_exit(int timeout_ms, bool keep_reading = true);
    // Bytes written to the terminal that nobody has read yet.
    size_t unread_output() const;
    // Suspends or resumes the terminal's output, as a paused terminal does.
    void pause_output(bool paused);
    termios modes() const;
    const termios& modes_at_start() const { return start_modes; }

  private:
    void read_some(int timeout_ms);
    int master = -1;
    int slave = -1;  // kept open so the modes can be read after the program ends
    pid_t child = -1;
    int status = -1;
    bool exited = false;
    std::string all_output;
    std::unique_ptr<ScreenModel> model;
    long long last_output_at = -1;
    termios start_modes;
};

// Same modes in every field a program can change.
bool same_modes(const termios& a, const termios& b);
