// Bytes to the terminal. The host writes through a description of the
// terminal of its own, opened without blocking, so that no write can hold
// the program while the terminal does not read (and the shell's description
// keeps its own flags).
#pragma once
#include <stddef.h>

#include <string>

namespace terminal {

// Opens the terminal on standard output again; standard output itself if it cannot.
void output_open();
int output_fd();
// Writes all of text, in one write while the terminal takes it; waits while
// it does not. Stops early, false, when an end signal or Ctrl+Z comes in
// meanwhile or the terminal is gone.
bool output_send(const std::string& text);
// Async-signal-safe: writes what the terminal takes now. If that is not
// all, output the terminal has not taken yet is dropped and the bytes are
// tried once more, so that they go before anything still waiting.
void output_send_now(const char* bytes, size_t count);

}  // namespace terminal
