#include "memory_case.h"

#include <vector>

#include "platform/memory/memory_files.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/process_capture.h"
#include "tests/support/fresh_run.h"
#include "tests/support/mouse_words.h"

MemoryResult run_on_memory_host(const DosCase& c, uint8_t start_mode) {
    fresh_run(c.start_mode >= 0 ? static_cast<uint8_t>(c.start_mode) : start_mode);
    memory_files_reset();
    console_clear();
    if (c.file) memory_file_create("PELKO.COM", *c.file, c.read_only);
    // A critical error that the program answers as it should is a failed call.
    if (c.critical_error) memory_file_fail(c.critical_error->op, c.critical_error->nth);
    if (c.swap) memory_file_swap(c.swap->nth_open, c.swap->file);
    // The emulator's own driver is a driver with a mouse nobody moves.
    memory_mouse_install(c.mouse == MOUSE_SCRIPTED || c.mouse == MOUSE_EMULATOR ? MEMORY_MOUSE_DRIVER
                         : c.mouse == MOUSE_REFUSING                          ? MEMORY_MOUSE_REFUSING
                                                                              : MEMORY_MOUSE_NONE);
    // DOSRUN gives the mouse's words to its own driver alone; under the
    // emulator's they are dropped, and so they are here.
    std::vector<uint16_t> script;
    for (uint16_t word : c.keys)
        if (c.mouse != MOUSE_EMULATOR || !script_mouse(word)) script.push_back(word);
    push_script(script);

    MemoryResult result;
    static_cast<ScriptResult&>(result) = run_memory_program(c.arguments);
    result.mouse_log = memory_mouse_log();
    result.writes_under_mouse_cursor = memory_counts().under_mouse_cursor;
    for (char ch : console_output()) {
        if (ch == '\n') result.console += '\r';
        result.console += ch;
    }
    return result;
}
