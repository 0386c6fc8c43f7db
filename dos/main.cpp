// The DOS program's front end, which the start-up code calls: the command
// tail split into arguments, then the core's entry.
#include "app/entry.h"
#include "platform/dos/command_tail.h"

// PSP offset 80h in our segment, placed by the linker script.
extern "C" const uint8_t psp_command_tail[COMMAND_TAIL_BYTES];

namespace {
CommandLine command_line;
}

extern "C" [[noreturn]] void dos_main() {
    split_command_tail(psp_command_tail, &command_line);
    program_entry(command_line.argc, command_line.argv);
}
