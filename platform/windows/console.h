// The Windows console the interactive mode runs in: taken over at the first
// video, keyboard or mouse call, drawn in a screen buffer of its own at
// 80x25, and given back as it was at every end (exit, error, Ctrl+C or
// Ctrl+Break, the window closed, a crash).
#pragma once
#include <stdint.h>
#include <windows.h>

#include "platform/mirror/cell_page.h"

namespace console {

// Leaves the mouse to the console (its own selection of text, quick edit as
// it was): before the console is taken over.
void without_mouse();
// Does nothing once started. Without a console on standard input and output
// it explains on standard error and exits with EXIT_NO_TERMINAL.
void start();
bool mouse_on();
HANDLE input_handle();
// The console's input is gone (its window or terminal closed): ends the
// program with EXIT_END_OF_INPUT, nothing written.
[[noreturn]] void end_of_input();

// The page of 80x25 cells as the core writes it. A window smaller than the
// page shows as much of it as fits, with the shared notice of the
// size needed (platform/mirror/screen_view.h).
CellPage* page();
// A notice of the host's own, in its wordings longest first, until the
// first key is taken.
void notice(const char* const* wordings);
void notice_done();
// Called after any change to the page or the cursor.
void changed();
void cursor_shape(uint16_t shape);
void cursor_position(uint8_t row, uint8_t column);
// Sends what changed since the last flush, in one call of the console's
// cell API; false when nothing had changed.
bool flush();

}  // namespace console
