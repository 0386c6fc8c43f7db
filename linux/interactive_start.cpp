#include "linux/interactive_start.h"

#include <cstdlib>
#include <string>

#include "app/interactive.h"
#include "app/run_state.h"
#include "platform/posix/write_check.h"
#include "platform/terminal/session/display.h"
#include "platform/terminal/session/session.h"
#include "shell/error_line.h"
#include "shell/read_only_notice.h"
#include "shell/record_failure.h"

namespace {

// The message menus speak of DOS drives; this says what the system said.
void report_failure() {
    const std::string why = interactive_failure_text(config);
    if (!why.empty()) error_line(why);
}

}  // namespace

void start_interactive(bool mouse) {
    if (!mouse) terminal::session_without_mouse();
    if (!write_refusal(config_file_name).empty()) terminal::display_notice(READ_ONLY_NOTICE);
    // Set up before the terminal's own handler, so that it runs after it,
    // with the terminal given back.
    std::atexit(report_failure);
    run_interactive();
}
