// The exit codes only the DOS program has, beside the core's
// (app/exit_codes.h). Macros, as the start-up code that uses them is
// assembly.
#pragma once

#define EXIT_NO_ROOM 8     // the memory block cannot hold the data and the stack
#define EXIT_PROCESSOR 9   // a processor below the 80386
