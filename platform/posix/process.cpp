#include "platform/process.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/posix/posix_process.h"
#include "platform/posix/visible_text.h"

namespace {

void (*exit_report)(uint8_t code) = nullptr;

}  // namespace

void set_exit_report(void (*report)(uint8_t code)) { exit_report = report; }

void process_exit(uint8_t code) {
    if (exit_report != nullptr) exit_report(code);
    std::fflush(stdout);
    std::exit(code);  // atexit handlers let a host give the terminal back
}

// Texts may carry a command-line argument. A terminal would act on its
// control bytes, so there they are shown escaped; a file or a pipe gets the
// bytes as they are, for scripts.
void console_write(const char* text) {
    static const bool to_terminal = isatty(STDOUT_FILENO) == 1;
    if (to_terminal)
        std::fputs(visible_text(text).c_str(), stdout);
    else
        std::fputs(text, stdout);
}

// Always escaped, wherever it goes: a reason may quote an argument, and it
// stays one line.
void error_line(const std::string& text) {
    const std::string line = "pelkocfg: " + text + "\n";
    std::fflush(stdout);  // what came before stays before
    std::fputs(visible_text(line.c_str()).c_str(), stderr);
}
