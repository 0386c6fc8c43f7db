// Process services on POSIX. Implements platform/process.h: the exit code
// as the process's, console output on standard output (escaped where that
// is a terminal). Pretends: 4Ch is exit().
#include "platform/process.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/text/visible_text.h"

void process_exit(uint8_t code) {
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
