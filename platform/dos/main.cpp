// The C++ side of the start-up code: the arguments, then the program.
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
