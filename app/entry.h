// Program entry: picks the command-line or the interactive mode.
#pragma once
#include <stdint.h>

#include "app/exit_codes.h"

// Whether the arguments ask for the command-line mode: a first argument that
// begins with "/". Any other start is the interactive mode.
bool command_line_mode(int argc, const char* const* argv);

// Whether a command-line argument is the path option: "/H" or "/h" and the path.
bool path_option(const char* argument);
// "Invalid option: " and the whole argument on standard output.
void say_invalid_option(const char* argument);
// The same, then exit with EXIT_BAD_OPTION.
[[noreturn]] void reject_option(const char* argument);

// Every path ends the process with one of the program's exit codes.
[[noreturn]] void program_entry(int argc, const char* const* argv);
[[noreturn]] void run_command_line(const char* argument);
