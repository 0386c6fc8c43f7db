#include "linux/interactive_start.h"

#include <cstdlib>
#include <string>

#include "app/interactive.h"
#include "app/run_state.h"
#include "platform/posix/write_check.h"
#include "platform/terminal/session/display.h"
#include "platform/terminal/session/session.h"
#include "shell/error_line.h"
#include "shell/record_failure.h"

namespace {

// Longest first: the terminal shows the longest that fits.
const char* const READ_ONLY_NOTICE[] = {
    "PELKO.COM is read-only here: changes cannot be saved",
    "PELKO.COM is read-only: no saving",
    "Read-only",
    nullptr,
};

// The message menus speak of DOS drives; this says what the system said.
void report_failure() {
    const std::string why = interactive_failure_text(config);
    if (!why.empty()) error_line(why);
}

}  // namespace

void start_interactive(bool mouse) {
    terminal::session_open(terminal::SessionSettings{.mouse = mouse});
    if (!write_refusal(config_file_name).empty()) terminal::display_notice(READ_ONLY_NOTICE);
    // Set up before the terminal's own handler, so that it runs after it,
    // with the terminal given back.
    std::atexit(report_failure);
    run_interactive();
}
