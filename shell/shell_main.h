// The command line of a shell program, once its arguments are the
// program's own text: -C, then a long option, /H or the interactive mode.
#pragma once
#include "shell/shell_program.h"

[[noreturn]] void run_shell_program(int argc, const char* const* argv, const ShellProgram& program);
