// A command the shell program refuses because of its command line.
#pragma once
#include <string>

// The reason as one line on standard error, then exit with EXIT_BAD_VALUE.
// Nothing has been written.
[[noreturn]] void refuse(const std::string& reason);
// An option the program does not know, or one used as it is not made to
// be: the reason and where to look, then exit with EXIT_BAD_OPTION. No file
// has been looked at.
[[noreturn]] void refuse_option(const std::string& reason);
