// The shell program's own options. Each is recognised only as the first
// argument and only as written here; any other first argument that begins
// with a hyphen is refused.
#pragma once
#include "shell/shell_program.h"

// Runs the option of argv[1], which begins with a hyphen, or refuses it,
// with the program's own parts; every path ends the process.
[[noreturn]] void run_long_option(int argc, const char* const* argv, const ShellProgram& program);
