// Program entry: picks the command-line or the interactive mode.
#pragma once
#include <stdint.h>

enum : uint8_t { EXIT_BAD_OPTION = 100 };

// Every path ends the process with one of the program's exit codes.
[[noreturn]] void program_entry(int argc, const char* const* argv);
[[noreturn]] void run_command_line(const char* argument);
