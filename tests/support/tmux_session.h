// A program run in a tmux pane of its own tmux server, driven as a person
// would: keys by name, the screen as tmux shows it, the exit code, and the
// terminal's modes (stty -g) before and after.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/shown_cell.h"
#include "tests/support/temp_dir.h"

// Rows of cells from capture-pane -e output; escapes carry over from cell to
// cell, and line-drawing cells get the glyphs tmux draws for them.
std::vector<std::vector<ShownCell>> parse_capture(const std::string& text);

struct TmuxOptions {
    int columns = 80;
    int rows = 25;
    std::string term = "tmux-256color";  // what the program is told it runs on
    std::string directory;               // where it starts; empty: the current one
    std::vector<std::string> environment;  // NAME=value settings it also gets
    bool record_output = false;            // keep every byte written to the pane, for output()
};

class TmuxSession {
  public:
    // The program starts only once the pane is ready, so no output is lost.
    TmuxSession(const std::vector<std::string>& argv, const TmuxOptions& options = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    static bool available();  // tmux is installed

    void keys(const std::vector<std::string>& names);  // tmux key names: Up, Enter, C-c, F1, q ...
    void type(const std::string& text);                // literal text, UTF-8
    // Pastes text as a terminal does, in brackets if the program asked for them.
    void paste(const std::string& text);
    // The pane's rows, trailing blanks kept, one '\n' after each row.
    std::string screen() const;
    // The same with tmux's SGR escapes for colours and attributes.
    std::string screen_with_attributes() const;
    std::vector<std::string> rows() const;
    std::vector<std::vector<ShownCell>> cells() const { return parse_capture(screen_with_attributes()); }
    ShownCursor cursor() const;
    // Whether the pane reports presses of the mouse's buttons in SGR's form (modes 1000 and 1006).
    bool mouse_reporting() const;
    // The pane's terminal device, which other programs can write to.
    std::string pane_tty() const;
    // The tmux server, which reads what the program writes: stopped, the
    // terminal takes no more output once its buffer is full.
    pid_t server_pid() const;
    // Every byte written to the pane so far, with record_output.
    std::string output() const;
    bool wait_for(const std::string& text, int timeout_ms) const;
    void resize(int columns, int rows);
    void signal(int signo);  // to the program itself
    // The exit code (128 + n for signal n, as the shell reports it), or -1 on time-out.
    int wait_exit(int timeout_ms);
    bool modes_restored() const;

  private:
    std::string tmux(const std::string& arguments) const;
    std::string file(const std::string& name) const;
    TempDir dir{false};  // the socket, the scripts and what they record
    std::string socket;
};
