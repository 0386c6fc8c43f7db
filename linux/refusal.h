// A command the Linux program refuses because of a value on its command line.
#pragma once
#include <string>

// The reason as one line on standard error, then exit with EXIT_BAD_VALUE.
// Nothing has been written.
[[noreturn]] void refuse(const std::string& reason);
