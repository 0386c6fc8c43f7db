#include "app/interactive.h"

#include "platform/process.h"

bool config_changed = false;

// The menu-driven mode is not built yet; the command-line mode is complete.
void run_interactive() {
    console_write("pelkocfg: the interactive mode is not available yet; use /Hpath\n");
    process_exit(0);
}
