// A key script through the terminal host in a pseudo-terminal, for holding
// it to the same picture as DOS and the memory host.
#pragma once
#include <stdint.h>

#include <optional>
#include <vector>

#include "dosbox_session.h"

struct TerminalResult {
    int code;     // 143 when it was still waiting and was ended with SIGTERM
    Bytes video;  // the host's video buffer at the end
    Bytes shown;  // the cells the terminal was last sent
    std::optional<Bytes> file;
};

// Sends the keys as an xterm sends them. A run that does not end by itself
// is ended with SIGTERM once its output has been still for half a second.
TerminalResult run_on_terminal_host(const DosCase& c, bool ends_by_itself);
