// The interactive mode as the Windows program starts it: after the console
// is given back, it says why a read or a save failed.
#pragma once

// With the mouse, or with the mouse left to the console (--no-mouse).
[[noreturn]] void start_interactive(bool mouse);
