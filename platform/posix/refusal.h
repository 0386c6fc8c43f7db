// A command the Linux program refuses because of a value on its command line.
#pragma once
#include <stdint.h>

#include <string>

// One code for every refused value: 4 and 5 belong to the terminal host.
enum : uint8_t { EXIT_BAD_VALUE = 6 };

// The reason as one line on standard error, then exit with EXIT_BAD_VALUE.
// Nothing has been written.
[[noreturn]] void refuse(const std::string& reason);
