// The exit codes of the programs started from a shell (Linux and Windows),
// beside the core's (app/exit_codes.h); their hosts end with them too.
#pragma once
#include <stdint.h>

enum : uint8_t {
    EXIT_NO_TERMINAL = 4,    // standard input or output is not a usable terminal
    EXIT_END_OF_INPUT = 5,   // the terminal went away (end of input)
    EXIT_BAD_VALUE = 6,      // a value on the command line was refused
    EXIT_SIGNAL_BASE = 128,  // plus the number of the signal that ended the program
};
