// The same case on the memory host, for comparing with DOSBox.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include "dosbox_session.h"

struct MemoryResult {
    int code;      // RUN_KEYS_EXHAUSTED when the keys ran out
    Bytes screen;  // the 4000 bytes of the buffer the final mode shows
    uint8_t mode;
    uint16_t cursor_shape;
    uint8_t cursor_row, cursor_column;  // 0-based, as the BIOS keeps them
    std::string console;                // with each \n written as CR LF, as on DOS
    std::optional<Bytes> file;
    std::vector<std::string> mouse_log;  // the driver's calls, in order
    long writes_under_mouse_cursor;
};

// start_mode: the mode the machine starts in when the case sets none.
MemoryResult run_on_memory_host(const DosCase& c, uint8_t start_mode);
