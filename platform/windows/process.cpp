// Process services on Windows: the exit (atexit handlers give the console
// back), and console output as the shell front end writes it.
#include "platform/process.h"

#include <cstdio>
#include <cstdlib>

#include "platform/windows/standard_streams.h"

void process_exit(uint8_t code) {
    std::fflush(stdout);
    std::exit(code);
}

void console_write(const char* text) { write_standard(STD_OUTPUT_HANDLE, text); }
