// Process services: ending the program and writing to standard output.
#pragma once
#include <stdint.h>

// 4Ch: end the process with the given exit code. Never returns.
[[noreturn]] void process_exit(uint8_t code);
// Writes a NUL-terminated text to standard output as it stands.
void console_write(const char* text);
