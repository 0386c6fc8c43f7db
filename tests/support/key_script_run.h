// A shared key script (key_scripts.h) on the memory host: what every other
// host's run of it is held to.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>

#include "tests/support/key_scripts.h"

struct ScriptResult {
    int code;      // RUN_KEYS_EXHAUSTED when the keys ran out
    Bytes screen;  // the 4000 bytes of the buffer the final mode shows
    uint8_t mode;
    uint16_t cursor_shape;
    uint8_t cursor_row, cursor_column;  // 0-based
    std::optional<Bytes> file;
};

ScriptResult run_key_script(const KeyScript& script);
// The program's entry on the memory host as the caller has set it up, with
// the words of arguments after the program's name, and what it left.
ScriptResult run_memory_program(const std::string& arguments);
// The script's words as a host without the script's mouse gets them: under
// the emulator's driver the mouse's words never reach the program.
Keys script_words(const KeyScript& script);
