// The same case on the memory host, for comparing with DOSBox.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include "dosbox_session.h"
#include "tests/support/key_script_run.h"

// What every host's run is held to, and what only DOS also shows.
struct MemoryResult : ScriptResult {
    std::string console;                 // with each \n written as CR LF, as on DOS
    std::vector<std::string> mouse_log;  // the driver's calls, in order
    long writes_under_mouse_cursor;
};

// start_mode: the mode the machine starts in when the case sets none.
MemoryResult run_on_memory_host(const DosCase& c, uint8_t start_mode);
