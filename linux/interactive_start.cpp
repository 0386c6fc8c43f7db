#include "linux/interactive_start.h"

#include <cstdlib>

#include "app/interactive.h"
#include "app/run_state.h"
#include "platform/posix/write_check.h"
#include "platform/terminal/session/display.h"
#include "platform/terminal/session/session.h"
#include "shell/read_only_notice.h"
#include "shell/record_failure.h"

void start_interactive(bool mouse) {
    terminal::session_open(terminal::SessionSettings{.mouse = mouse});
    if (!write_refusal(config_file_name).empty()) terminal::display_notice(READ_ONLY_NOTICE);
    // Set up before the terminal's own handler, so that it runs after it,
    // with the terminal given back.
    std::atexit(report_interactive_failure);
    run_interactive();
}
