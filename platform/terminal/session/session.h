// The terminal the interactive mode runs in: taken over at the first video
// or keyboard call, and given back with its modes exactly as they were at
// every end of the program.
#pragma once
#include <stdint.h>

#include "platform/shell/exit_codes.h"
#include "platform/terminal/render/caps.h"

namespace terminal {

// What the front end asks of the terminal host as it hands the program over.
struct SessionSettings {
    // false: the terminal's mouse reporting is left off, so that its own
    // selection of text works as ever.
    bool mouse = true;
};
// The settings for the session that starts at the first video or keyboard
// call; without this call, the defaults. Touches nothing on the terminal.
void session_open(const SessionSettings& settings);
// Whether the terminal reports the mouse to the program: the session has
// started, the terminal can, and the settings did not say no. Only looks.
bool session_mouse_reporting();

// Does nothing once started. Without a usable terminal it explains on
// standard error and exits with EXIT_NO_TERMINAL, having changed nothing.
void session_start();
const TerminalCaps& session_caps();
// Readable when a signal has come in that session_handle_events acts on.
int session_event_fd();
bool session_events_pending();
// Ends the program after an end signal; suspends it for Ctrl+Z; redraws
// after a resize or after it was stopped and continued from outside.
void session_handle_events();
[[noreturn]] void session_end_of_input();

}  // namespace terminal
