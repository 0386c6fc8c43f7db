#include "platform/process.h"

#include <cstdio>
#include <cstdlib>

void process_exit(uint8_t code) {
    std::fflush(stdout);
    std::exit(code);  // atexit handlers let a host give the terminal back
}

void console_write(const char* text) { std::fputs(text, stdout); }
