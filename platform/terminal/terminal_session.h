// The terminal the interactive mode runs in: taken over at the first video
// or keyboard call, and given back with its modes exactly as they were at
// every end of the program.
#pragma once
#include <stdint.h>

#include "platform/terminal/attribute_style.h"

enum : uint8_t {
    EXIT_NO_TERMINAL = 4,    // standard input or output is not a usable terminal
    EXIT_END_OF_INPUT = 5,   // the terminal went away (end of input)
    EXIT_SIGNAL_BASE = 128,  // plus the number of the signal that ended the program
};

namespace terminal {

// Does nothing once started. Without a terminal it explains on standard
// error and exits with EXIT_NO_TERMINAL, having changed nothing.
void session_start();
ColourDepth session_colour_depth();
// Readable when a signal has come in that session_handle_events acts on.
int session_event_fd();
// Redraws after a resize; ends the program after SIGINT, SIGTERM, SIGHUP or SIGQUIT.
void session_handle_events();
[[noreturn]] void session_end_of_input();

}  // namespace terminal
