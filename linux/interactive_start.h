// The interactive mode as the Linux program starts it: it says at once when
// PELKO.COM cannot be saved, and after the terminal is given back, why a
// read or a save failed.
#pragma once

#include "platform/terminal/session/session.h"

// With the mouse or with the terminal's mouse left to it (--no-mouse).
[[noreturn]] void start_interactive(bool mouse);
