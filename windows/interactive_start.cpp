#include "windows/interactive_start.h"

#include <cstdlib>

#include "app/interactive.h"
#include "app/run_state.h"
#include "platform/windows/console.h"
#include "platform/windows/read_only.h"
#include "shell/read_only_notice.h"
#include "shell/record_failure.h"

void start_interactive(bool mouse) {
    if (!mouse) console::without_mouse();
    if (file_read_only(config_file_name)) console::notice(READ_ONLY_NOTICE);
    // Set up before the console's own handler, so that it runs after it,
    // with the console given back.
    std::atexit(report_interactive_failure);
    run_interactive();
}
