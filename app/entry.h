// Program entry: picks the command-line or the interactive mode.
#pragma once
#include <stdint.h>

enum : uint8_t { EXIT_BAD_OPTION = 100 };

// Whether the arguments ask for the command-line mode: a first argument that
// begins with "/". Any other start is the interactive mode.
bool command_line_mode(int argc, const char* const* argv);

// Every path ends the process with one of the program's exit codes.
[[noreturn]] void program_entry(int argc, const char* const* argv);
[[noreturn]] void run_command_line(const char* argument);
